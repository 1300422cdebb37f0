/*
 * Collects the events of a run and turns them into the closing report. Announcements are judged on
 * arrival against the types known at that moment, so opponentTypes() has to hear of a change
 * before the announcements that follow it. One wrong announcement marks an opponent for the rest
 * of the run, even if a right one comes later. text() only reads what was gathered.
 */
#include "verdict.h"

#include <cstdio>
#include <sstream>

namespace practice {

namespace {

// A substitution of the last cycles may still be on its way to the coach
// when its announcement arrives: the type before it is accepted too.
const long NOTICE_GRACE_CYCLES = 2;

}  // namespace

void Verdict::substitution(long cycle, long stopped, const std::string & request, int unum,
                           int type, bool accepted, const std::string & reply)
{
    // The range test guards the index. A later grant to the same player replaces the earlier one,
    // which finallyGiven() relies on.
    if (accepted && unum >= 1 && unum <= 11) {
        M_granted[unum - 1] = type;
    }
    std::ostringstream os;
    os << "  [" << cycle << ", " << stopped << "] " << request << ' '
       << (accepted ? "accepted" : "refused " + reply);
    M_lines.push_back(os.str());
    // The conditional yields the counter itself, so the increment lands on one of the two.
    ++(accepted ? M_accepted : M_refused);
}

void Verdict::opponentTypes(long cycle, const std::array<int, 11> & types)
{
    for (int i = 0; i < 11; ++i) {
        Opponent & o = M_opponents[i];
        if (M_types_known && o.true_type_ == types[i]) {
            continue;
        }
        // The first call sets the starting point: type 0 is the default and no change, any other
        // type counts as a substitution from 0. After that every difference counts, a return to 0
        // included. An announcement from before the change no longer counts as having found the
        // type.
        if (M_types_known || types[i] != 0) {
            o.previous_type_ = o.true_type_;
            o.changed_cycle_ = cycle;
            o.substituted_ = true;
            o.announced_since_change_ = false;
        }
        o.true_type_ = types[i];
    }
    M_types_known = true;
}

void Verdict::judge(long cycle, int unum, int type)
{
    Opponent & o = M_opponents[unum - 1];
    // After a change from 0 to 4 in cycle 100, announcing 0 is still accepted in cycle 102 and is
    // wrong in 103.
    bool in_flight = cycle - o.changed_cycle_ <= NOTICE_GRACE_CYCLES && type == o.previous_type_;
    if (type != o.true_type_ && !in_flight) {
        o.ever_wrong_ = true;
    }
    o.announced_ = type;
    // The old type inside the grace period is not wrong, but it does not count as finding the new
    // one either.
    if (type == o.true_type_) {
        o.announced_since_change_ = true;
    }
}

bool Verdict::announcement(long cycle, const std::string & message)
{
    const std::string head = "(player_types ";
    if (message.compare(0, head.size(), head) != 0) {
        return false;
    }
    ++M_announcements;
    std::string::size_type pos = head.size();
    int unum = 0;
    int type = 0;
    int used = 0;
    while (pos < message.size()
           && std::sscanf(message.c_str() + pos, " (%d %d)%n", &unum, &type, &used) == 2) {
        // judge() uses the number as an index, so it must be in range. A pair with type -1 is
        // skipped: it neither counts as wrong nor replaces the last announced type.
        if (unum >= 1 && unum <= 11 && type != -1) {
            judge(cycle, unum, type);
        }
        pos += static_cast<std::string::size_type>(used);
    }
    return true;
}

int Verdict::finallyGiven() const
{
    int given = 0;
    for (int i = 0; i < 11; ++i) {
        // Granting number 4 type 2 and later type 5 makes two accepted requests but at most one
        // here, and only if the player really holds 5. A player never granted a type has -1 and is
        // left out.
        given += M_granted[i] != -1 && M_granted[i] == M_our_types[i] ? 1 : 0;
    }
    return given;
}

std::string Verdict::text() const
{
    std::ostringstream os;
    os << "substitutions: " << M_accepted + M_refused << " asked, " << M_accepted << " accepted, "
       << M_refused << " refused, " << finallyGiven() << " finally given\n";
    for (const std::string & line : M_lines) {
        os << line << '\n';
    }
    os << "opponent types: " << M_announcements << " announcements\n"
       << "  unum  true  announced  result\n";
    int announced = 0;
    int wrong = 0;
    int substituted = 0;
    int determined = 0;
    for (int i = 0; i < 11; ++i) {
        const Opponent & o = M_opponents[i];
        // Both counts are taken before the skip below, so a substituted opponent that was never
        // announced is still in the total.
        substituted += o.substituted_ ? 1 : 0;
        determined += (o.substituted_ && o.announced_since_change_) ? 1 : 0;
        if (o.announced_ == -1) {
            continue;
        }
        ++announced;
        wrong += o.ever_wrong_ ? 1 : 0;
        char buf[80];
        std::snprintf(
            buf, sizeof(buf), "  %4d  %4d  %9d  %s\n", i + 1, o.true_type_, o.announced_,
            o.ever_wrong_ ? "WRONG" : (o.announced_ == o.true_type_ ? "correct" : "outdated"));
        os << buf;
    }
    os << "summary: substitutions asked " << M_accepted + M_refused << " accepted " << M_accepted
       << " refused " << M_refused << " given " << finallyGiven() << "; opponents announced "
       << announced << " correct " << announced - wrong << " wrong " << wrong << "; substituted "
       << substituted << " determined " << determined << '\n'
       << M_logo.text();
    return os.str();
}

}  // namespace practice
