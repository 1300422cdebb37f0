/*
 * Builds each message as one parenthesised string and keeps no state. Only the global view depends
 * on the protocol version: seeGlobalText() settles the layout once for writePlayerName(), while
 * writeFlags() needs the exact version because each mark has its own first version.
 */
#include "texts.h"

#include <sstream>

namespace practice {

namespace {

// Number 1 in goal becomes (p "TEAM" 1 goalie) in the newer layout and (player TEAM 1 goalie) in
// the older one.
void writePlayerName(std::ostream & os, const SimPlayer & p, const TeamNames & names, bool v7)
{
    if (v7) {
        os << "(p \"" << names.of(p.side_) << "\" " << p.unum_;
    } else {
        os << "(player " << names.of(p.side_) << ' ' << p.unum_;
    }
    if (p.goalie_) {
        os << " goalie";
    }
    os << ')';
}

// The flag a view of the version shows: tackles from 8, kicks from 13,
// fouls from 14; '\0' for none.
char viewFlag(char flag, double version)
{
    // A kick flag gives '\0' at version 12 and 'k' at 13. An empty flag also falls to 14.0 here,
    // but the test below returns '\0' for it at any version.
    const double since = flag == 't' ? 8.0 : flag == 'k' ? 13.0 : 14.0;
    return flag != '\0' && version >= since ? flag : '\0';
}

void writeFlags(std::ostream & os, const SimPlayer & p, double version)
{
    const char flag = viewFlag(p.flag_, version);
    if (flag != '\0') {
        os << ' ' << flag;
    }
    // Independent of the flag: a player may show both, the flag first.
    if (p.card_ != '\0' && version >= 14.0) {
        os << ' ' << p.card_;
    }
}

}  // namespace

std::string seeGlobalText(long cycle, const SimBall & ball, const std::vector<SimPlayer> & players,
                          const TeamNames & names, double version)
{
    const bool v7 = version >= 7.0;
    std::ostringstream os;
    os << "(see_global " << cycle;
    os << (v7 ? " ((g r) 52.5 0) ((g l) -52.5 0) ((b) "
              : " ((goal r) 52.5 0) ((goal l) -52.5 0) ((ball) ");
    // Numbers use the stream's default format of six significant digits, so 12.3456789 goes out as
    // 12.3457 and a whole value without a decimal point.
    os << ball.pos_.x << ' ' << ball.pos_.y << ' ' << ball.vel_.x << ' ' << ball.vel_.y << ')';
    // Puts the left team first whatever the order of the vector.
    for (tulk::SideID side : {tulk::LEFT, tulk::RIGHT}) {
        for (const SimPlayer & p : players) {
            if (p.side_ != side) {
                continue;
            }
            os << " (";
            writePlayerName(os, p, names, v7);
            // A standing player at (-10, 5) facing 90 ends up as ((p "TEAM" 7) -10 5 0 0 90 0).
            os << ' ' << p.pos_.x << ' ' << p.pos_.y << ' ' << p.vel_.x << ' ' << p.vel_.y << ' '
               << p.body_ << " 0";
            writeFlags(os, p, version);
            os << ')';
        }
    }
    os << ')';
    return os.str();
}

std::string refereeText(long cycle, const std::string & word)
{
    return "(hear " + std::to_string(cycle) + " referee " + word + ")";
}

std::string playerHearText(long cycle, const SimPlayer & player, const TeamNames & names,
                           const std::string & said)
{
    std::ostringstream os;
    os << "(hear " << cycle << ' ';
    // Always the quoted layout, whatever version the coach speaks.
    writePlayerName(os, player, names, true);
    os << " \"" << said << "\")";
    return os.str();
}

std::string changePlayerTypeText(int unum, int type)
{
    return "(change_player_type " + std::to_string(unum) + " " + std::to_string(type) + ")";
}

std::string changePlayerTypeText(int unum)
{
    return "(change_player_type " + std::to_string(unum) + ")";
}

}  // namespace practice
