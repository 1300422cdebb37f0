// What every harness shares: the fuzzer's bytes as a zero-terminated text,
// the way a datagram or a line reaches the parsers, and quiet standard
// streams, so that the reports of damaged input do not cost more than the
// parsing they report on.
#ifndef TULK_FUZZ_FUZZ_INPUT_H
#define TULK_FUZZ_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

namespace fuzz {

// The bytes as a text; an embedded zero byte ends the text the parser sees,
// as it does for a datagram.
inline std::string asText(const std::uint8_t * data, std::size_t size)
{
    return std::string(reinterpret_cast<const char *>(data), size);
}

// Sends std::cout and std::cerr nowhere for the rest of the process.
// Sanitizer and fuzzer reports write to the file descriptors directly and
// stay visible.
inline void silenceStreams()
{
    std::cout.rdbuf(nullptr);
    std::cerr.rdbuf(nullptr);
}

}  // namespace fuzz

#endif
