// The transcript of one run: every datagram between the practice server and
// the coach, in the layout of a match server's message record (RECV: server
// to coach, SENT: coach to server), with the true player types whenever they
// change and the verdict at the end.
#ifndef PRACTICE_SERVER_TRANSCRIPT_H
#define PRACTICE_SERVER_TRANSCRIPT_H

#include <chrono>
#include <fstream>
#include <string>

namespace practice {

class Transcript {
public:
    explicit Transcript(const std::string & path);

    bool good() const { return M_file.is_open() && M_file.good(); }

    // bytes is the size of the datagram before compression; zlib_bytes its
    // size on the wire when it was compressed, 0 otherwise.
    void recordToCoach(const std::string & text, size_t bytes, size_t zlib_bytes);
    void recordFromCoach(const std::string & text, size_t zlib_bytes);
    // A titled section, e.g. the true types or the verdict.
    void section(const std::string & title, const std::string & body);

private:
    void header(const char * direction, long seq, size_t bytes, size_t zlib_bytes);
    void body(const std::string & text);

    std::ofstream M_file;
    std::chrono::steady_clock::time_point M_start;
    long M_to_coach = 0;
    long M_from_coach = 0;
};

// The text with every byte that is not printable written as \xNN, and
// without the terminating zero byte.
std::string printable(const std::string & text);

}  // namespace practice

#endif
