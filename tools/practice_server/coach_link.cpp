#include "coach_link.h"


namespace practice {

CoachLink::CoachLink(LoopbackSocket & socket, Transcript & transcript)
    : M_socket(socket), M_transcript(transcript)
{
}

CoachLink::~CoachLink() = default;

void CoachLink::send(const std::string & text)
{
    std::string datagram(text.c_str(), text.size() + 1);
    size_t wire = 0;
    M_transcript.recordToCoach(text, wire);
    M_socket.sendTo(M_coach, datagram);
}

void CoachLink::sendRaw(const std::string & bytes)
{
    M_transcript.recordToCoach(bytes, 0);
    M_socket.sendTo(M_coach, bytes);
}

bool CoachLink::receive(int msec, std::string * text, Peer * from)
{
    if (!M_socket.waitReadable(msec)) {
        return false;
    }
    std::string datagram;
    if (!M_socket.receive(&datagram, from)) {
        return false;
    }
    size_t wire = 0;
    std::string::size_type zero = datagram.find('\0');
    text->assign(datagram, 0, zero);
    M_transcript.recordFromCoach(*text, wire);
    return true;
}

void CoachLink::setCompressionLevel(int level)
{
    M_compression_level = level;
}

}
