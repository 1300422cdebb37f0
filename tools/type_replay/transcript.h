// Reads a recorded match in the transcript format shared by the match
// server's message record and the practice server: records that start with
// "=== RECV" (server to coach) or "=== SENT" (coach to server) followed by
// the text, and the true player types of both teams, given either in a
// header comment ("#   time N: l [t1 .. t11]  r [t1 .. t11]") or in
// "=== TYPES [N, S]" sections ("left 1:t .. 11:t right 1:t .. 11:t").
#ifndef TYPE_REPLAY_TRANSCRIPT_H
#define TYPE_REPLAY_TRANSCRIPT_H

#include <array>
#include <istream>
#include <string>
#include <vector>

namespace replay {

struct Record {
    bool from_server;  // RECV; otherwise SENT
    std::string text;
};

// The true types of both teams from a cycle on; -1 where the line gave none.
struct TrueTypes {
    long cycle;
    std::array<int, 11> left;
    std::array<int, 11> right;
};

struct Transcript {
    std::vector<Record> records;
    std::vector<TrueTypes> types;  // in the order of the file

    // The true type of a player at a cycle: the last line given at or before
    // it (the first line for earlier cycles); -1 when there is none.
    int trueType(bool left, int unum, long cycle) const;
};

// Whether s begins with prefix.
bool startsWith(const std::string & s, const char * prefix);

// Reads the whole transcript. Lines it does not understand are skipped; a
// damaged types line gives -1 for the players it does not name.
Transcript readTranscript(std::istream & is);

}  // namespace replay

#endif
