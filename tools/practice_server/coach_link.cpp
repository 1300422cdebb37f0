#include "coach_link.h"

#include <tulk/gz/gzcompressor.h>

namespace practice {

CoachLink::CoachLink(LoopbackSocket & socket, Transcript & transcript)
    : M_socket(socket), M_transcript(transcript)
{
}

CoachLink::~CoachLink() = default;

void CoachLink::send(const std::string & text)
{
    std::string datagram(text.c_str(), text.size() + 1);
    const size_t bytes = datagram.size();
    size_t wire = 0;
    if (M_compressor) {
        std::string packed;
        M_compressor->compress(datagram.data(), static_cast<int>(datagram.size()), packed);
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
    if (M_decompressor && !datagram.empty() && static_cast<unsigned char>(datagram[0]) == 0x78) {
        std::string inflated;
        M_decompressor->decompress(datagram.data(), static_cast<int>(datagram.size()), inflated);
        wire = datagram.size();
        datagram.swap(inflated);
    }
    std::string::size_type zero = datagram.find('\0');
    text->assign(datagram, 0, zero);
    M_transcript.recordFromCoach(*text, wire);
    return true;
}

void CoachLink::setCompressionLevel(int level)
{
    if (level <= 0) {
        M_compressor.reset();
        M_decompressor.reset();
        return;
    }
    M_compressor.reset(new tulk::GZCompressor(level));
    M_decompressor.reset(new tulk::GZDecompressor());
}

}
