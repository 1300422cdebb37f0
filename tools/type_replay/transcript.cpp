/*
 * Reads the transcript line by line with a small state: a record or types heading announces that
 * the next line is its content, and any other line is tried as a header comment with types. The
 * types are kept in file order, and trueType() searches them for the entry that holds at a given
 * cycle.
 */
#include "transcript.h"

#include <cstdlib>
#include <sstream>

namespace replay {

namespace {

// Reads up to eleven integers between '[' and ']' from text at pos.
std::array<int, 11> bracketList(const std::string & text, std::string::size_type pos)
{
    std::array<int, 11> out;
    out.fill(-1);
    const std::string::size_type open = text.find('[', pos);
    // A missing '[' makes open npos, and a search from npos finds nothing, so the check below
    // covers both brackets.
    const std::string::size_type close = text.find(']', open);
    if (open == std::string::npos || close == std::string::npos) {
        return out;
    }
    std::istringstream is(text.substr(open + 1, close - open - 1));
    // Reading stops when the list runs out: three numbers leave the other eight entries at -1.
    for (int i = 0; i < 11 && (is >> out[i]); ++i) {
    }
    return out;
}

// "#   time N: l [..]  r [..]"
bool headerTypes(const std::string & line, TrueTypes * types)
{
    const std::string::size_type at = line.find("time ");
    if (!startsWith(line, "#") || at == std::string::npos
        || line.find(": l [") == std::string::npos) {
        return false;
    }
    // The 5 skips "time "; the number ends at the colon, so "time 3000: l [" gives 3000.
    types->cycle = std::strtol(line.c_str() + at + 5, nullptr, 10);
    types->left = bracketList(line, line.find(": l ["));
    types->right = bracketList(line, line.find(" r ["));
    return true;
}

// "left 1:t .. 11:t right 1:t .. 11:t"
void sectionTypes(const std::string & line, TrueTypes * types)
{
    types->left.fill(-1);
    types->right.fill(-1);
    std::istringstream is(line);
    std::string word;
    std::array<int, 11> * side = nullptr;
    while (is >> word) {
        if (word == "left" || word == "right") {
            side = word == "left" ? &types->left : &types->right;
            continue;
        }
        const std::string::size_type colon = word.find(':');
        const long unum = std::strtol(word.c_str(), nullptr, 10);
        // For "11:4" the first conversion stops at the colon with 11, and the second reads 4 after
        // it. Pairs before the first "left" or "right" have no side and are dropped.
        if (side && colon != std::string::npos && 1 <= unum && unum <= 11) {
            (*side)[unum - 1] =
                static_cast<int>(std::strtol(word.c_str() + colon + 1, nullptr, 10));
        }
    }
}

}  // namespace

bool startsWith(const std::string & s, const char * prefix)
{
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

int Transcript::trueType(bool left, int unum, long cycle) const
{
    if (types.empty() || unum < 1 || unum > 11) {
        return -1;
    }
    // Of the entries at or before the cycle, the last in file order wins. With entries for 0 and
    // 3000, cycle 2999 gets the first and cycle 3000 the second.
    const TrueTypes * at = &types.front();
    for (const TrueTypes & t : types) {
        if (t.cycle <= cycle) {
            at = &t;
        }
    }
    return (left ? at->left : at->right)[unum - 1];
}

Transcript readTranscript(std::istream & is)
{
    Transcript out;
    std::string line;
    enum { NONE, TEXT, TYPES } expect = NONE;
    while (std::getline(is, line)) {
        TrueTypes types;
        // The line after a heading is taken as content whatever it looks like, so message text is
        // never mistaken for a heading.
        if (expect == TEXT) {
            out.records.back().text = line;
            expect = NONE;
        } else if (expect == TYPES) {
            sectionTypes(line, &out.types.back());
            expect = NONE;
        } else if (startsWith(line, "=== RECV ") || startsWith(line, "=== SENT ")) {
            out.records.push_back(Record{line[4] == 'R', std::string()});
            expect = TEXT;
        } else if (startsWith(line, "=== TYPES [")) {
            // The cycle starts at index 11, right after "=== TYPES ["; the arrays are filled from
            // the next line.
            out.types.push_back(TrueTypes{std::strtol(line.c_str() + 11, nullptr, 10), {}, {}});
            expect = TYPES;
        } else if (headerTypes(line, &types)) {
            out.types.push_back(types);
        }
    }
    return out;
}

}  // namespace replay
