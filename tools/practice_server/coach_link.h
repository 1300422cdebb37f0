// The connection to the one coach: the loopback socket, the coach's address,
// the compression of both directions once a level has been acknowledged, and
// the transcript of every datagram.
#ifndef PRACTICE_SERVER_COACH_LINK_H
#define PRACTICE_SERVER_COACH_LINK_H

#include "loopback_socket.h"
#include "transcript.h"

#include <string>

namespace practice {

class CoachLink {
public:
    CoachLink(LoopbackSocket & socket, Transcript & transcript);

    const Peer & coach() const { return M_coach; }
    void connect(const Peer & coach) { M_coach = coach; }

    // Sends one message as one datagram ending in a zero byte, compressed
    // when a level is set.
    void send(const std::string & text);
    // Sends raw bytes as they are (fault injection).
    void sendRaw(const std::string & bytes);

    // Waits at most msec for a datagram; false when none came. from is the
    // sender; text is the message without its terminating zero, inflated
    // when compression is on and the datagram is a zlib stream.
    bool receive(int msec, std::string * text, Peer * from);

    // 0 switches compression off; 1 to 9 switch it on for the next datagram.
    void setCompressionLevel(int level);

private:
    LoopbackSocket & M_socket;
    Transcript & M_transcript;
    Peer M_coach;
    int M_level = 0;  // compression level; 0: off
};

}  // namespace practice

#endif
