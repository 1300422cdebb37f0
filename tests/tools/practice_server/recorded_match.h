// Messages of the two whole matches recorded on today's public match server
// (the shared captures beside the project), found by their first words, so
// that the practice server's texts can be held against the real ones.
#ifndef TULK_TESTS_TOOLS_PRACTICE_SERVER_RECORDED_MATCH_H
#define TULK_TESTS_TOOLS_PRACTICE_SERVER_RECORDED_MATCH_H

#include <fstream>
#include <string>

namespace recorded_match {

const char * const V9 = TULK_SOURCE_DIR "/../shared/real-match-sync-v9.txt";
const char * const V18 = TULK_SOURCE_DIR "/../shared/real-match-sync-v18.txt";

// The first message of the capture that begins with head; empty when the
// capture or the message is missing.
inline std::string message(const char * capture, const std::string & head)
{
    std::ifstream in(capture);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, head.size(), head) == 0) {
            return line;
        }
    }
    return "";
}

}

#endif
