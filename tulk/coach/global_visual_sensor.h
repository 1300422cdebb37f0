// Parser of the server's see_global message: the whole field as the coach
// sees it each cycle. One message gives the ball and every player on the
// field with position, velocity, body and face direction, and from protocol
// version 7 on the tokens after a player's numbers:
//   [POINT_DIR] [FLAG] [CARD]
// a pointing direction (a number), then single letters: t tackling, k kicked
// in this cycle, f charged with a foul, y or r the card carried. The view
// does not tell a player's type. The sensor keeps the
// result of the last message and the two team names as the messages show
// them; the world model takes the result over.
//
// The message comes from the network: damaged text is reported on the
// standard error stream, everything read before the damage is kept, and the
// parser never reads past the end of the text.
#ifndef TULK_COACH_GLOBAL_VISUAL_SENSOR_H
#define TULK_COACH_GLOBAL_VISUAL_SENSOR_H

#include <tulk/coach/global_object.h>
#include <tulk/game_time.h>

#include <ostream>
#include <string>
#include <vector>

namespace tulk {

class GlobalVisualSensor {
public:
    GlobalVisualSensor();

    // Parses one NUL-terminated see_global message. version is the
    // configured protocol version (below 7 the old layout), current the time
    // already taken from this message.
    void parse(const char * msg, double version, const GameTime & current);

    const GameTime & time() const { return M_time; }
    const std::string & teamNameLeft() const { return M_team_name_left; }
    const std::string & teamNameRight() const { return M_team_name_right; }
    const GlobalBallObject & ball() const { return M_ball; }
    const std::vector<GlobalPlayerObject> & players() const { return M_players; }

    std::ostream & print(std::ostream & os) const;

private:
    struct Layout;

    void parseV6(const char * msg);
    void parseV7(const char * msg);
    // Reads the ball and the players; fills the two team names of this
    // message, the first name met being the left team.
    void parseObjects(const char * msg, const Layout & layout,
                      std::string & left, std::string & right);
    const char * parsePlayer(const char * entry, const Layout & layout,
                             std::string & left, std::string & right);

    GameTime M_time;
    std::string M_team_name_left;
    std::string M_team_name_right;
    GlobalBallObject M_ball;
    std::vector<GlobalPlayerObject> M_players;
};

}  // namespace tulk

#endif
