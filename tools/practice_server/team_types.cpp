/*
 * Applies the type rules to one team inside the player list of both. Ask refusal() first and call
 * give() only on an empty answer, as give() checks nothing itself. kickOff() ends the free setup
 * and starts the counting. onField() looks at the types held now, while M_used only grows from the
 * kick-off on, so a type that has left the field stays used.
 */
#include "team_types.h"

namespace practice {

TeamTypes::TeamTypes(const TypeLimits & limits, std::vector<SimPlayer> & players, tulk::SideID side)
    : M_limits(limits),
      M_players(players),
      M_side(side),
      M_used(static_cast<size_t>(limits.type_count_), 0)
{
}

SimPlayer & TeamTypes::player(int unum)
{
    // Expects the left team in slots 0 to 10 and the right in 11 to 21: right number 5 is slot 15.
    // The number is not checked here.
    return M_players[(M_side == tulk::LEFT ? 0 : 11) + unum - 1];
}

const SimPlayer & TeamTypes::player(int unum) const
{
    return M_players[(M_side == tulk::LEFT ? 0 : 11) + unum - 1];
}

bool TeamTypes::limited(int type) const
{
    return type != 0 || !M_limits.mult_default_type_;
}

// The player about to change is left out, since the type it holds now is given up by the change.
int TeamTypes::onField(int type, int except_unum) const
{
    int count = 0;
    for (int unum = 1; unum <= 11; ++unum) {
        const SimPlayer & p = player(unum);
        if (unum != except_unum && p.type_given_ && p.type_ == type) {
            ++count;
        }
    }
    return count;
}

std::string TeamTypes::refusal(int unum, int type, bool play_on) const
{
    if (play_on) {
        return "(warning cannot_sub_while_playon)";
    }
    if (M_kicked_off && M_subs >= M_limits.subs_max_) {
        return "(warning no_subs_left)";
    }
    // Has to stand before the look-up in M_used, which has exactly type_count_ entries.
    if (type < 0 || type >= M_limits.type_count_) {
        return "(error out_of_range_player_type)";
    }
    if (M_kicked_off && limited(type) && M_used[type] >= M_limits.pt_max_) {
        return "(warning no_left_of_that_type)";
    }
    if (unum < 1 || unum > 11) {
        return "(warning no_such_player)";
    }
    if (limited(type) && onField(type, unum) >= M_limits.pt_max_) {
        return "(warning max_of_that_type_on_field)";
    }
    return "";
}

void TeamTypes::give(int unum, int type)
{
    SimPlayer & p = player(unum);
    p.type_ = type;
    p.type_given_ = true;
    // Changes before the kick-off cost nothing; kickOff() counts the types they left on the field.
    if (M_kicked_off) {
        ++M_subs;
        ++M_used[type];
    }
}

int TeamTypes::lowestFreeType() const
{
    for (int type = 0; type < M_limits.type_count_; ++type) {
        if (M_used[type] < M_limits.pt_max_) {
            return type;
        }
    }
    return -1;
}

std::vector<int> TeamTypes::kickOff()
{
    std::vector<int> changed;
    if (M_kicked_off) {
        return changed;
    }
    // Set once, so a later kick-off returns an empty list and changes nothing.
    M_kicked_off = true;
    // Types already given must be counted before any are handed out, or lowestFreeType() would
    // offer them again.
    for (int unum = 1; unum <= 11; ++unum) {
        if (player(unum).type_given_) {
            ++M_used[player(unum).type_];
        }
    }
    // The goalkeeper is served first, then the others in uniform order.
    std::vector<int> order;
    for (int unum = 1; unum <= 11; ++unum) {
        if (player(unum).goalie_) {
            order.insert(order.begin(), unum);
        } else {
            order.push_back(unum);
        }
    }
    for (int unum : order) {
        SimPlayer & p = player(unum);
        if (p.type_given_) {
            continue;
        }
        // With a limit of 1 and type 2 given to number 7, goalkeeper 1 gets type 0, number 2 type
        // 1 and number 3 type 3. Number 1 kept its default 0, so it is not reported as changed.
        const int type = M_limits.mult_default_type_ ? p.type_ : lowestFreeType();
        if (type < 0) {
            continue;
        }
        ++M_used[type];
        if (type != p.type_) {
            changed.push_back(unum);
        }
        p.type_ = type;
        // Stays false when type 0 may repeat; onField() then skips these players, which does no
        // harm as type 0 has no limit.
        p.type_given_ = !M_limits.mult_default_type_;
    }
    return changed;
}

}  // namespace practice
