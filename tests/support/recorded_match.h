// The two whole matches an online coach played on the public match server
// (version 19), kept beside the project tree as the coach saw them: at
// protocol 9.4 and at protocol 18. A test takes the texts the server sent
// from them; when the records are not there, it gets no texts and should
// skip.
#ifndef TULK_TESTS_SUPPORT_RECORDED_MATCH_H
#define TULK_TESTS_SUPPORT_RECORDED_MATCH_H

#include <fstream>
#include <string>
#include <vector>

namespace recorded_match {

const char * const V9 = TULK_SOURCE_DIR "/../shared/real-match-sync-v9.txt";
const char * const V18 = TULK_SOURCE_DIR "/../shared/real-match-sync-v18.txt";
const char * const BOTH[] = { V9, V18 };

// The texts the coach received in the record at path, in order of arrival,
// each without its header line; only those starting with prefix.
inline std::vector<std::string> received(const char * path, const std::string & prefix)
{
    std::vector<std::string> texts;
    std::ifstream in(path);
    std::string line;
    bool in_received = false;
    while (std::getline(in, line)) {
        if (line.compare(0, 4, "=== ") == 0) {
            in_received = line.compare(0, 8, "=== RECV") == 0;
            if (in_received) {
                texts.emplace_back();
            }
            continue;
        }
        if (in_received) {
            texts.back() += texts.back().empty() ? line : "\n" + line;
        }
    }
    std::vector<std::string> wanted;
    for (std::string & text : texts) {
        if (text.compare(0, prefix.size(), prefix) == 0) {
            wanted.push_back(std::move(text));
        }
    }
    return wanted;
}

} // namespace recorded_match

#endif
