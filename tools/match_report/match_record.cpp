/*
 * Turns two line-based texts into one MatchRecord. For the transcript, one TranscriptReader
 * carries its state from line to line: a header tells what the next line of text is, and
 * received(), sent() or types() then parses it with sscanf patterns. Server messages set the
 * current cycle, and requests and announcements are stamped with it, so the lines must come in the
 * order of the match. Answers are matched to earlier requests in substitutions_. The coach's
 * output needs no such state and adds only determinations and unreadable lines.
 */
#include "match_record.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace report {

namespace {

// Cycles beyond this are taken as damage, not as a long match.
const long MAX_CYCLE = 100000000L;

bool startsWith(const std::string & text, const char * prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool isUnum(int unum)
{
    return 1 <= unum && unum <= 11;
}

// Calls pair(unum, type) for every "(U T)" that follows position pos.
template <typename PairFn>
void forEachPair(const std::string & text, std::string::size_type pos, PairFn pair)
{
    int unum = 0;
    int type = 0;
    int used = 0;
    // The blank in the pattern skips space before a pair, and %n, which does not count towards the
    // result of 2, tells how far to move. In "(1 3) (2 5))" the first pair uses 5 characters, the
    // second 6 with its blank, and the last bracket ends the loop.
    while (pos < text.size()
           && std::sscanf(text.c_str() + pos, " (%d %d)%n", &unum, &type, &used) == 2 && used > 0) {
        pair(unum, type);
        pos += static_cast<std::string::size_type>(used);
    }
}

// Adds the type at the cycle unless it is the one already in force.
void addChange(std::vector<TypeAt> & changes, long cycle, int type)
{
    // Only the last entry is compared, so the types 3, 3, 5, 3 leave three entries: 3, 5, 3.
    if (changes.empty() || changes.back().type_ != type) {
        changes.push_back(TypeAt{cycle, type});
    }
}

// Reads the transcript record by record: a header line "=== KIND ..." and
// the text of the datagram on the next line.
class TranscriptReader {
public:
    explicit TranscriptReader(MatchRecord * record) : M_record(record) {}

    void line(const std::string & text);

private:
    enum Kind { NONE, RECV, SENT, TYPES };

    void header(const std::string & text);
    void received(const std::string & text);
    void sent(const std::string & text);
    void types(const std::string & text);
    void refereeSays(long cycle, const std::string & mode);
    void noteTheirTeam(const std::string & view);
    void reply(const std::string & text);
    void asked(int unum, int type);
    void noticed(int unum, int type);
    // The oldest unanswered request for the player and type; -1 for any.
    Substitution * pendingFor(int unum, int type);

    MatchRecord * M_record;
    Kind M_kind = NONE;
    // Cycle of the latest see_global or hear message; sent() reads no cycle from its text and uses
    // this one.
    long M_cycle = 0;
    // Start of the span in the last TYPES header, kept for types() to read with the line below it.
    long M_types_cycle = 0;
};

void TranscriptReader::line(const std::string & text)
{
    if (startsWith(text, "=== ")) {
        header(text);
        return;
    }
    // Blank lines and # lines leave M_kind alone, so they may stand between a header and its text.
    if (text.empty() || text[0] == '#') {
        return;
    }
    const Kind kind = M_kind;
    M_kind = NONE;  // one line of text per record
    switch (kind) {
    case RECV: received(text); break;
    case SENT: sent(text); break;
    case TYPES: types(text); break;
    case NONE: break;
    }
}

void TranscriptReader::header(const std::string & text)
{
    // Both numbers must parse, though only the first is used: "=== TYPES [0, 3000]" dates the
    // types to cycle 0.
    long stopped = 0;
    if (startsWith(text, "=== RECV ")) {
        M_kind = RECV;
    } else if (startsWith(text, "=== SENT ")) {
        M_kind = SENT;
    } else if (std::sscanf(text.c_str(), "=== TYPES [%ld, %ld]", &M_types_cycle, &stopped) == 2) {
        M_kind = TYPES;
    } else {
        M_kind = NONE;  // other sections, e.g. the verdict
        // A TYPES header that did not parse is counted as damage; other sections are skipped
        // without a count.
        if (startsWith(text, "=== TYPES")) {
            ++M_record->unreadable_lines_;
        }
    }
}

void TranscriptReader::received(const std::string & text)
{
    long cycle = -1;
    char side = '?';
    if (std::sscanf(text.c_str(), "(init %c ok)", &side) == 1 && (side == 'l' || side == 'r')) {
        M_record->our_side_ = side;
        return;
    }
    if (std::sscanf(text.c_str(), "(see_global %ld ", &cycle) == 1
        || std::sscanf(text.c_str(), "(hear %ld ", &cycle) == 1) {
        // A message with a cycle out of range is dropped whole, so it can neither stretch the
        // match nor date later requests.
        if (cycle < 0 || cycle > MAX_CYCLE) {
            ++M_record->unreadable_lines_;
            return;
        }
        M_cycle = cycle;
        M_record->last_cycle_ = std::max(M_record->last_cycle_, cycle);
    }
    char mode[64];
    // The width of 63 leaves room for the terminating zero in mode. M_cycle already holds the
    // cycle of this same message.
    if (std::sscanf(text.c_str(), "(hear %ld referee %63[^)])", &cycle, mode) == 2) {
        refereeSays(M_cycle, mode);
    } else if (startsWith(text, "(see_global ")) {
        noteTheirTeam(text);
    } else {
        reply(text);
    }
}

void TranscriptReader::refereeSays(long cycle, const std::string & mode)
{
    M_record->play_modes_.push_back(PlayModeChange{cycle, mode});
    // The number in the mode is the side's total, so it is stored and not added: goal_l_2 sets the
    // left score to 2, and hearing it twice changes nothing.
    int score = 0;
    if (std::sscanf(mode.c_str(), "goal_l_%d", &score) == 1) {
        M_record->score_left_ = score;
    } else if (std::sscanf(mode.c_str(), "goal_r_%d", &score) == 1) {
        M_record->score_right_ = score;
    }
}

void TranscriptReader::noteTheirTeam(const std::string & view)
{
    if (!M_record->their_team_.empty()) {
        return;
    }
    // The first quoted name that is not ours is taken as theirs. This relies on sent() having
    // stored our name from the init request before the first view arrives.
    for (std::string::size_type pos = view.find("(p \""); pos != std::string::npos;
         pos = view.find("(p \"", pos + 1)) {
        const std::string::size_type begin = pos + 4;
        const std::string::size_type end = view.find('"', begin);
        if (end == std::string::npos) {
            return;
        }
        const std::string name = view.substr(begin, end - begin);
        if (name != M_record->our_team_) {
            M_record->their_team_ = name;
            return;
        }
    }
}

Substitution * TranscriptReader::pendingFor(int unum, int type)
{
    // Requests are appended as they are sent, so the first match is the oldest. The pointer holds
    // only until substitutions_ grows; reply() uses it at once.
    for (Substitution & s : M_record->substitutions_) {
        if (s.outcome_ == Substitution::Unanswered && (unum < 0 || s.unum_ == unum)
            && (type < 0 || s.type_ == type)) {
            return &s;
        }
    }
    return nullptr;
}

// The server answers the requests in order: an acknowledgement names the
// request; a warning or an error refuses the oldest open one.
void TranscriptReader::reply(const std::string & text)
{
    int unum = 0;
    int type = 0;
    if (std::sscanf(text.c_str(), "(ok change_player_type %d %d)", &unum, &type) == 2) {
        if (Substitution * s = pendingFor(unum, type)) {
            s->outcome_ = Substitution::Given;
        }
        return;
    }
    // The coach's own request has this same form; the RECV header is what marks this one as the
    // server's notice.
    if (std::sscanf(text.c_str(), "(change_player_type %d %d)", &unum, &type) == 2) {
        noticed(unum, type);
        return;
    }
    if (startsWith(text, "(warning ") || startsWith(text, "(error ")) {
        if (Substitution * s = pendingFor(-1, -1)) {
            s->outcome_ = Substitution::Refused;
            s->reply_ = text;
        }
    }
}

// The server tells the coach of every change of its players' types, before
// or after its acknowledgement; a change that no request explains is the
// server's own.
void TranscriptReader::noticed(int unum, int type)
{
    // Each request takes up one notice, marked by noticed_, so two equal requests need two.
    // Unanswered requests match as well, because the notice may come before the acknowledgement.
    for (Substitution & s : M_record->substitutions_) {
        if (!s.noticed_ && s.outcome_ != Substitution::Refused && s.unum_ == unum
            && s.type_ == type) {
            s.noticed_ = true;
            return;
        }
    }
    if (isUnum(unum)) {
        Substitution own{M_cycle, unum, type, Substitution::Given, "", true};
        M_record->assigned_by_server_.push_back(own);
    }
}

void TranscriptReader::asked(int unum, int type)
{
    M_record->substitutions_.push_back(
        Substitution{M_cycle, unum, type, Substitution::Unanswered, ""});
}

void TranscriptReader::sent(const std::string & text)
{
    char name[32];
    int unum = 0;
    int type = 0;
    if (std::sscanf(text.c_str(), "(init %31s ", name) == 1) {
        M_record->our_team_ = name;
    } else if (std::sscanf(text.c_str(), "(change_player_type %d %d)", &unum, &type) == 2) {
        asked(unum, type);
    } else if (startsWith(text, "(change_player_types ")) {
        forEachPair(text, std::strlen("(change_player_types "),
                    [this](int u, int t) { asked(u, t); });
    }
    // The announcement may stand anywhere inside a sent message. The bracket in the search text
    // keeps it from matching within "(change_player_types ".
    const std::string::size_type announce = text.find("(player_types ");
    if (announce == std::string::npos) {
        return;
    }
    forEachPair(text, announce + std::strlen("(player_types "), [this](int u, int t) {
        if (isUnum(u)) {
            addChange(M_record->opponents_[u - 1].announced_, M_cycle, t);
        }
    });
}

void TranscriptReader::types(const std::string & text)
{
    std::istringstream in(text);
    std::string word;
    char side = '?';
    // In "left 1:0 2:3 right 1:4" a side word holds for the pairs after it. Our own pairs are
    // checked for form and then passed over, so the init reply must have been read first to tell
    // the sides apart. A word of another form ends the line, but pairs stored before it stay.
    while (in >> word) {
        int unum = 0;
        int type = 0;
        if (word == "left" || word == "right") {
            side = word[0];
        } else if (std::sscanf(word.c_str(), "%d:%d", &unum, &type) == 2 && isUnum(unum)) {
            if (side == M_record->theirSide()) {
                addChange(M_record->opponents_[unum - 1].true_types_, M_types_cycle, type);
            }
        } else {
            ++M_record->unreadable_lines_;
            return;
        }
    }
}

}  // namespace

void readTranscript(std::istream & in, MatchRecord * record)
{
    TranscriptReader reader(record);
    std::string text;
    while (std::getline(in, text)) {
        reader.line(text);
    }
}

void readCoachOutput(std::istream & in, MatchRecord * record)
{
    std::string text;
    while (std::getline(in, text)) {
        const std::string::size_type pos = text.find("determined opponent ");
        long cycle = 0;
        int unum = 0;
        int type = 0;
        if (pos == std::string::npos) {
            continue;
        }
        // Lines without the phrase were skipped silently above; one that has it but lacks a
        // leading "[cycle," or valid numbers is counted as unreadable.
        if (std::sscanf(text.c_str(), "[%ld,", &cycle) != 1
            || std::sscanf(text.c_str() + pos, "determined opponent %d type = %d", &unum, &type)
                   != 2
            || !isUnum(unum) || cycle < 0 || cycle > MAX_CYCLE) {
            ++record->unreadable_lines_;
            continue;
        }
        record->opponents_[unum - 1].determined_.push_back(TypeAt{cycle, type});
    }
}

bool isGoal(const std::string & mode)
{
    return startsWith(mode, "goal_l_") || startsWith(mode, "goal_r_");
}

// Relies on true_types_ being in cycle order. With type 2 from cycle 0 and type 5 from 3000, cycle
// 2999 gives 2 and cycle 3000 gives 5; of two entries at one cycle the later wins.
int trueTypeAt(const Opponent & opponent, long cycle)
{
    int type = -1;
    for (const TypeAt & t : opponent.true_types_) {
        if (t.cycle_ > cycle) {
            break;
        }
        type = t.type_;
    }
    return type;
}

}  // namespace report
