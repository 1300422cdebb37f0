// The server's rules for the types of one team's players: at most pt_max
// players of one type (the default type 0 is exempt when the server allows
// many of it), at most subs_max substitutions once the match has begun,
// and, when the default type is limited too, the completion of the team at
// the first kick-off. A player's type counts against the limits once it has
// been given, by the coach or by that completion; before that the player
// keeps the default type it connected with.
#ifndef PRACTICE_SERVER_TEAM_TYPES_H
#define PRACTICE_SERVER_TEAM_TYPES_H

#include "motion.h"

#include <string>
#include <vector>

namespace practice {

struct TypeLimits {
    int type_count_ = 18;
    int pt_max_ = 1;
    int subs_max_ = 3;
    bool mult_default_type_ = true;
};

class TeamTypes {
public:
    // players holds both teams; this object keeps the rules of side's.
    TeamTypes(const TypeLimits & limits, std::vector<SimPlayer> & players, tulk::SideID side);

    // The server's answer when the team's coach asks to give the player unum
    // the type: the empty text when it is allowed, else the warning or error,
    // checked in this order: play on, no substitutions left, a type out of
    // range, a type used up since the kick-off, no such player, a type held
    // pt_max times on the field.
    std::string refusal(int unum, int type, bool play_on) const;

    // Gives the player the type (after refusal() said nothing); once the
    // match has begun it counts as a substitution.
    void give(int unum, int type);

    // The first kick-off. When the default type is limited, every player
    // whose type was not given, the goalkeeper first, then in uniform order,
    // gets the lowest type used fewer than pt_max times; the uniform numbers
    // whose type changed are returned in that order.
    std::vector<int> kickOff();

    bool kickedOff() const { return M_kicked_off; }
    int substitutions() const { return M_subs; }

private:
    SimPlayer & player(int unum);
    const SimPlayer & player(int unum) const;
    bool limited(int type) const;
    // Players other than except_unum holding the type, counted once given.
    int onField(int type, int except_unum) const;
    int lowestFreeType() const;

    TypeLimits M_limits;
    std::vector<SimPlayer> & M_players;
    tulk::SideID M_side;
    std::vector<int> M_used;  // times each type was held or given since the kick-off
    int M_subs = 0;
    bool M_kicked_off = false;
};

}  // namespace practice

#endif
