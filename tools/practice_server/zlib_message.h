// Compression of the coach's traffic once a level has been agreed: every
// datagram is one whole zlib stream (it begins with the byte 0x78), written
// and read with zlib itself.
#ifndef PRACTICE_SERVER_ZLIB_MESSAGE_H
#define PRACTICE_SERVER_ZLIB_MESSAGE_H

#include <string>

namespace practice {

// bytes as one zlib stream at level 1 .. 9; false when zlib fails.
bool deflateMessage(const std::string & bytes, int level, std::string * stream);

// The bytes of one zlib stream, ended or only flushed (as a client sends
// it); false when it is damaged or inflates to more than MAX_INFLATED_BYTES.
// A stream cut short gives what its first part holds.
bool inflateMessage(const std::string & stream, std::string * bytes);

const size_t MAX_INFLATED_BYTES = 1 << 20;

}  // namespace practice

#endif
