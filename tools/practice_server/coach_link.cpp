/*
 * Frames the messages to and from the one coach. Outgoing text gets its terminating zero, is
 * deflated when a level is set, and is noted in the transcript before it leaves; incoming
 * datagrams go the opposite way.
 */
#include "coach_link.h"

#include "zlib_message.h"

namespace practice {

CoachLink::CoachLink(LoopbackSocket & socket, Transcript & transcript)
    : M_socket(socket), M_transcript(transcript)
{
}

void CoachLink::send(const std::string & text)
{
    std::string datagram(text.c_str(), text.size() + 1);
    const size_t bytes = datagram.size();
    size_t wire = 0;
    std::string packed;
    // When deflating fails the plain datagram is sent, and wire stays 0 as it does for any
    // uncompressed message.
    if (M_level > 0 && deflateMessage(datagram, M_level, &packed)) {
        datagram.swap(packed);
        wire = datagram.size();
    }
    M_transcript.recordToCoach(text, bytes, wire);
    M_socket.sendTo(M_coach, datagram);
}

void CoachLink::sendRaw(const std::string & bytes)
{
    M_transcript.recordToCoach(bytes, bytes.size(), 0);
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
    // A zlib stream begins with 0x78; anything else came before the switch.
    // A damaged stream is kept as it came, for the command reader to refuse.
    std::string inflated;
    if (M_level > 0 && !datagram.empty() && static_cast<unsigned char>(datagram[0]) == 0x78
        && inflateMessage(datagram, &inflated)) {
        wire = datagram.size();
        datagram.swap(inflated);
    }
    // Without a zero byte find() gives npos, and assign() then takes the whole datagram.
    std::string::size_type zero = datagram.find('\0');
    text->assign(datagram, 0, zero);
    M_transcript.recordFromCoach(*text, wire);
    return true;
}

void CoachLink::setCompressionLevel(int level)
{
    M_level = level;
}

}  // namespace practice
