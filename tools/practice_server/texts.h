// The texts the practice server sends to a coach, written as a match server
// writes them: the global view in the layout of the coach's protocol version,
// the referee's and the players' hear messages and the substitution notices.
#ifndef PRACTICE_SERVER_TEXTS_H
#define PRACTICE_SERVER_TEXTS_H

#include "motion.h"

#include <string>
#include <vector>

namespace practice {

struct TeamNames {
    std::string left_;
    std::string right_;
    const std::string & of(tulk::SideID side) const { return side == tulk::LEFT ? left_ : right_; }
};

// The global view: version 7 and later "(see_global T ((g r) ...) ((b) ...)
// ((p "TEAM" UNUM) ...) ...)", before 7 the layout with goal, ball and player
// words and bare team names. body is written in whole degrees, neck 0; then
// the player's flag and card as far as the version knows them (a tackle
// from 8, a kick from 13, a foul and the cards from 14).
std::string seeGlobalText(long cycle, const SimBall & ball, const std::vector<SimPlayer> & players,
                          const TeamNames & names, double version);

std::string refereeText(long cycle, const std::string & word);

// A player's say message as the coach hears it.
std::string playerHearText(long cycle, const SimPlayer & player, const TeamNames & names,
                           const std::string & said);

// The notice of a substitution: with the type for the coach's own team,
// with the uniform number alone for the other team.
std::string changePlayerTypeText(int unum, int type);
std::string changePlayerTypeText(int unum);

}  // namespace practice

#endif
