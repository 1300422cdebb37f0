// What every harness shares: the fuzzer's bytes as a zero-terminated text,
// the way a datagram or a line reaches the parsers, as a file for the
// readers of files, and quiet standard streams, so that the reports of
// damaged input do not cost more than the parsing they report on.
#ifndef TULK_FUZZ_FUZZ_INPUT_H
#define TULK_FUZZ_FUZZ_INPUT_H

#include <sys/mman.h>
#include <unistd.h>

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

// A file that lives in memory, so that no disk write slows the fuzzer down;
// its path opens the bytes last written.
class MemoryFile {
public:
    MemoryFile()
        : M_fd(::memfd_create("tulk_fuzz", 0)), M_path("/proc/self/fd/" + std::to_string(M_fd))
    {
    }

    // False when the bytes could not be written.
    bool write(const std::uint8_t * data, std::size_t size)
    {
        return ::ftruncate(M_fd, 0) == 0
               && ::pwrite(M_fd, data, size, 0) == static_cast<ssize_t>(size);
    }

    const std::string & path() const { return M_path; }

private:
    const int M_fd;
    const std::string M_path;
};

}  // namespace fuzz

#endif
