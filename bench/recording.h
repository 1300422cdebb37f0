// The recordings of real matches that the benchmarks replay: every text the
// public match server sent to an online coach during a whole synchronous
// match, from the shared folder beside the project or from
// $TULK_RECORDINGS.
#ifndef TULK_BENCH_RECORDING_H
#define TULK_BENCH_RECORDING_H

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Recording {
    std::vector<std::string> received;  // the server's texts in order
    long views = 0;                     // how many of them are global views
};

inline std::string recordingPath(const std::string & name)
{
    const char * dir = std::getenv("TULK_RECORDINGS");
    if (dir) {
        return std::string(dir) + "/" + name;
    }
    const std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../../shared/" + name;
}

inline bool isView(const std::string & text)
{
    return text.compare(0, 12, "(see_global ") == 0;
}

// The texts of the RECV records of the named recording, read once: each
// record is a header line "=== RECV ..." or "=== SENT ..." followed by one
// line of text. Empty when the file is missing.
inline const Recording & recording(const std::string & name)
{
    static std::map<std::string, Recording> cache;
    Recording & r = cache[name];
    if (!r.received.empty()) {
        return r;
    }
    std::ifstream in(recordingPath(name).c_str());
    std::string line;
    bool take = false;
    while (std::getline(in, line)) {
        if (line.compare(0, 4, "=== ") == 0) {
            take = line.compare(0, 8, "=== RECV") == 0;
        } else if (take) {
            r.views += isView(line) ? 1 : 0;
            r.received.push_back(line);
            take = false;
        }
    }
    return r;
}

}  // namespace bench

#endif
