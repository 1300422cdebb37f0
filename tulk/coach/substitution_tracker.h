// The coach's substitution requests and the server's answers to them.
//
// The server answers each "(change_player_type UNUM TYPE)" in the order the
// requests came: an accepted one with the notice and
// "(ok change_player_type UNUM TYPE)", a refused one with a warning or an
// error that does not name the player, such as
// "(warning max_of_that_type_on_field)". The tracker keeps the requests not
// yet answered, oldest first, gives each answer to the oldest one, and keeps
// what the refusals teach: a type that is full, a team without substitutions
// left. It also remembers every request ever made, so that a coach need not
// ask the same thing twice.
#ifndef TULK_COACH_SUBSTITUTION_TRACKER_H
#define TULK_COACH_SUBSTITUTION_TRACKER_H

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tulk {

class SubstitutionTracker {
public:
    // One request and, once the server answered it, the answer. reason is
    // the refusal's word ("max_of_that_type_on_field"), empty when accepted.
    struct Outcome {
        int unum;
        int type;
        bool accepted;
        std::string reason;
    };

    // Notes a request that was sent.
    void request(int unum, int type);

    // Takes a server message. When it answers the oldest outstanding request
    // (the acceptance "(ok change_player_type U T)" of that request, or a
    // substitution refusal) the request leaves the queue, outcome receives
    // it and the result is true. An acceptance that matches a younger
    // request means the answers to the older ones were lost: they leave the
    // queue unanswered and are reported. Any other message, and an answer
    // with nothing outstanding, gives false.
    bool answer(const std::string & msg, Outcome & outcome);

    // True for the notice "(change_player_type U T)" of an outstanding
    // request: the server announces an accepted request before its "(ok".
    bool isNoticeOfRequest(int unum, int type) const;

    const std::deque<std::pair<int, int>> & outstanding() const { return M_outstanding; }
    const std::vector<Outcome> & outcomes() const { return M_outcomes; }
    bool wasAsked(int unum, int type) const;
    // A refusal showed that no more players may be given the type.
    bool isTypeFull(int type) const { return M_full_types.count(type) != 0; }
    // A refusal showed that the team has used all its substitutions.
    bool noSubstitutionsLeft() const { return M_no_subs_left; }

private:
    void refuse(const std::string & reason, Outcome & outcome);

    std::deque<std::pair<int, int>> M_outstanding;
    std::set<std::pair<int, int>> M_asked;
    std::vector<Outcome> M_outcomes;
    std::set<int> M_full_types;
    bool M_no_subs_left = false;
};

}  // namespace tulk

#endif
