/*
 * Pairs server replies with substitution requests through a queue. request() adds to M_outstanding
 * and M_asked; answer() tries a message first as a refusal, which settles the front entry, and
 * then as an acceptance, which is found by its text and may lie deeper. Both ways end in
 * M_outcomes, while only a refusal can mark a type full or the substitutions used up. Those marks
 * and M_asked are never cleared, so they last as long as the tracker.
 */
#include <tulk/coach/substitution_tracker.h>

#include <tulk/coach/coach_command.h>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace tulk {

namespace {

// What a refusal shows beyond the refusal itself.
enum Lesson {
    NOTHING_LEARNT,
    TYPE_FULL,
    NO_SUBS_LEFT,
};

struct Refusal {
    const char * text;
    Lesson lesson;
};

// The server's answers that refuse a substitution.
const Refusal REFUSALS[] = {
    {"(warning cannot_sub_while_playon)", NOTHING_LEARNT},
    {"(warning no_subs_left)", NO_SUBS_LEFT},
    {"(error out_of_range_player_type)", TYPE_FULL},
    {"(warning no_left_of_that_type)", TYPE_FULL},
    {"(warning no_such_player)", NOTHING_LEARNT},
    {"(warning max_of_that_type_on_field)", TYPE_FULL},
    {"(warning cannot_sub_while_penalty_shootouts)", NOTHING_LEARNT},
};

const Refusal * findRefusal(const std::string & msg)
{
    for (const Refusal & r : REFUSALS) {
        if (msg == r.text) {
            return &r;
        }
    }
    return nullptr;
}

// The refusal's word: the text between the first space and the closing
// parenthesis.
std::string reasonOf(const Refusal & r)
{
    // For "(warning no_subs_left)" the space is at 8 and the length is 22, so 12 characters are
    // taken from position 9: "no_subs_left".
    const std::string text = r.text;
    const std::string::size_type space = text.find(' ');
    return text.substr(space + 1, text.size() - space - 2);
}

std::string acceptanceOf(const std::pair<int, int> & request)
{
    // The expected text is the command's own printed form with its first character replaced by
    // "(ok ", so a change to toStr() also changes which replies are recognised.
    std::ostringstream os;
    CoachChangePlayerTypeCommand(request.first, request.second).toStr(os);
    return "(ok " + os.str().substr(1);
}

}  // namespace

void SubstitutionTracker::request(int unum, int type)
{
    M_outstanding.emplace_back(unum, type);
    M_asked.emplace(unum, type);
}

bool SubstitutionTracker::answer(const std::string & msg, Outcome & outcome)
{
    if (M_outstanding.empty()) {
        return false;
    }
    const Refusal * const refusal = findRefusal(msg);
    if (refusal) {
        refuse(reasonOf(*refusal), outcome);
        // refuse() has to run first, since it fills in outcome.type, which is read here.
        if (refusal->lesson == TYPE_FULL) {
            M_full_types.insert(outcome.type);
        } else if (refusal->lesson == NO_SUBS_LEFT) {
            M_no_subs_left = true;
        }
        return true;
    }

    const auto matched =
        std::find_if(M_outstanding.begin(), M_outstanding.end(),
                     [&msg](const std::pair<int, int> & r) { return acceptanceOf(r) == msg; });
    if (matched == M_outstanding.end()) {
        return false;
    }
    for (auto lost = M_outstanding.begin(); lost != matched; ++lost) {
        std::cerr << "substitution: no answer to (change_player_type " << lost->first << ' '
                  << lost->second << ")" << std::endl;
    }
    outcome = Outcome{matched->first, matched->second, true, std::string()};
    // This also removes the matched entry, so outcome is copied before it. With players 7, 9 and
    // 10 queued and 9 accepted, 7 and 9 go and 10 becomes the front.
    M_outstanding.erase(M_outstanding.begin(), matched + 1);
    M_outcomes.push_back(outcome);
    return true;
}

// Needs a non-empty queue, which answer() checks before calling.
void SubstitutionTracker::refuse(const std::string & reason, Outcome & outcome)
{
    const std::pair<int, int> oldest = M_outstanding.front();
    M_outstanding.pop_front();
    outcome = Outcome{oldest.first, oldest.second, false, reason};
    M_outcomes.push_back(outcome);
}

bool SubstitutionTracker::isNoticeOfRequest(int unum, int type) const
{
    return std::find(M_outstanding.begin(), M_outstanding.end(), std::make_pair(unum, type))
           != M_outstanding.end();
}

bool SubstitutionTracker::wasAsked(int unum, int type) const
{
    return M_asked.count(std::make_pair(unum, type)) != 0;
}

}  // namespace tulk
