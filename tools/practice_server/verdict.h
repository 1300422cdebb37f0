// The verdict of a run: which of the coach's substitutions the server
// accepted or refused, how many of our players finally hold the type their
// coach was last granted, and for every opponent whose type the coach announced
// in its free-form "(player_types (unum type) ...)" message, the true type
// beside the announced one.
#ifndef PRACTICE_SERVER_VERDICT_H
#define PRACTICE_SERVER_VERDICT_H

#include "logo_check.h"

#include <array>
#include <string>
#include <vector>

namespace practice {

class Verdict {
public:
    // A request of the coach to give our player unum the type, and the
    // server's answer.
    void substitution(long cycle, long stopped, const std::string & request, int unum, int type,
                      bool accepted, const std::string & reply);

    // Our players' true types after a step of the match.
    void ourTypes(const std::array<int, 11> & types) { M_our_types = types; }

    // The opponents' true types after a step of the match.
    void opponentTypes(long cycle, const std::array<int, 11> & types);

    // A free-form message of the coach; those that begin with
    // "(player_types " are judged. False when the text is not such a message
    // or cannot be read.
    bool announcement(long cycle, const std::string & message);

    // The uploads of the coach's logo.
    LogoCheck & logo() { return M_logo; }

    std::string text() const;

private:
    struct Opponent {
        int true_type_ = 0;
        int previous_type_ = 0;
        long changed_cycle_ = -1000;  // cycle of the last substitution
        bool substituted_ = false;
        int announced_ = -1;  // last announced known type
        bool announced_since_change_ = false;
        bool ever_wrong_ = false;
    };

    void judge(long cycle, int unum, int type);
    // Our players holding the type they were last granted.
    int finallyGiven() const;

    std::vector<std::string> M_lines;
    int M_accepted = 0;
    int M_refused = 0;
    std::array<int, 11> M_our_types{};
    // The last type granted to each of our players; -1: none.
    std::array<int, 11> M_granted = {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
    int M_announcements = 0;
    std::array<Opponent, 11> M_opponents{};
    bool M_types_known = false;
    LogoCheck M_logo;
};

}  // namespace practice

#endif
