// The two whole matches an online coach played on the public match server
// (version 19), kept beside the project tree as the coach saw them: at
// protocol 9.4 and at protocol 18. A test takes the texts exchanged from
// them; when the records are not there, it gets no texts and should skip.
#ifndef TULK_TESTS_SUPPORT_RECORDED_MATCH_H
#define TULK_TESTS_SUPPORT_RECORDED_MATCH_H

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace recorded_match {

const char * const V9 = TULK_SOURCE_DIR "/../shared/real-match-sync-v9.txt";
const char * const V18 = TULK_SOURCE_DIR "/../shared/real-match-sync-v18.txt";
const char * const BOTH[] = {V9, V18};

// The coach's substitution requests in the match at protocol 9.4 and the
// server's answers to them, exactly as they came (notices included).
const std::vector<std::pair<int, int>> V9_REQUESTS = {{9, 3}, {10, 4}, {11, 0}, {2, 0}, {3, 0},
                                                      {6, 0}, {4, 0},  {5, 0},  {7, 0}, {8, 0}};
const std::vector<std::string> V9_ANSWERS = {
    "(change_player_type 9 3)",
    "(ok change_player_type 9 3)",
    "(change_player_type 10 4)",
    "(ok change_player_type 10 4)",
    "(change_player_type 11 0)",
    "(ok change_player_type 11 0)",
    "(warning max_of_that_type_on_field)",
    "(warning max_of_that_type_on_field)",
    "(warning max_of_that_type_on_field)",
    "(warning max_of_that_type_on_field)",
    "(warning max_of_that_type_on_field)",
    "(warning max_of_that_type_on_field)",
    "(warning max_of_that_type_on_field)",
};

// One text of the record: received from the server or sent by the coach.
struct Record {
    bool received;
    std::string text;
};

// Every text of the record at path in order, each without its header line;
// the notes of the recording tool itself are left out.
inline std::vector<Record> records(const char * path)
{
    std::vector<Record> all;
    std::ifstream in(path);
    std::string line;
    bool in_text = false;
    while (std::getline(in, line)) {
        if (line.compare(0, 4, "=== ") == 0) {
            const bool received = line.compare(0, 8, "=== RECV") == 0;
            in_text = received || line.compare(0, 8, "=== SENT") == 0;
            if (in_text) {
                all.push_back(Record{received, std::string()});
            }
            continue;
        }
        if (in_text) {
            std::string & text = all.back().text;
            text += text.empty() ? line : "\n" + line;
        }
    }
    return all;
}

// The texts the coach received that start with prefix, in order of arrival.
inline std::vector<std::string> received(const char * path, const std::string & prefix)
{
    std::vector<std::string> wanted;
    for (Record & r : records(path)) {
        if (r.received && r.text.compare(0, prefix.size(), prefix) == 0) {
            wanted.push_back(std::move(r.text));
        }
    }
    return wanted;
}

}  // namespace recorded_match

#endif
