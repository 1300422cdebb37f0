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
// standard error stream, everything read before the damage is kept, the
// parser never reads past the end of the text, and a view keeps at most
// MAX_PLAYERS players.
#ifndef TULK_COACH_GLOBAL_VISUAL_SENSOR_H
#define TULK_COACH_GLOBAL_VISUAL_SENSOR_H

#include <tulk/coach/global_object.h>
#include <tulk/game_time.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tulk {

class SexpScanner;

class GlobalVisualSensor {
public:
    // The most players one view holds: the two teams and a little slack.
    // Entries beyond are reported as damage and dropped.
    static constexpr size_t MAX_PLAYERS = 2 * 11 + 4;

    GlobalVisualSensor();

    // Parses one NUL-terminated see_global message. version is the
    // configured protocol version (below 7 the old layout), current the time
    // already taken from this message.
    void parse(const char * msg, double version, const GameTime & current);
    // Parses the rest of a see_global message whose keyword and cycle
    // scanner has just read (the coach reads the time first), leaving
    // scanner at the end of what it read.
    void parse(SexpScanner & scanner, double version, const GameTime & current);

    const GameTime & time() const { return M_time; }
    const std::string & teamNameLeft() const { return M_team_name_left; }
    const std::string & teamNameRight() const { return M_team_name_right; }
    const GlobalBallObject & ball() const { return M_ball; }
    const std::vector<GlobalPlayerObject> & players() const { return M_players; }

    std::ostream & print(std::ostream & os) const;

private:
    struct Layout;
    struct Teams;

    // A team's head as the last messages showed it, and where the team's
    // name lies in it.
    struct KnownHead {
        std::string head;
        std::size_t name_at = 0;
        std::size_t name_size = 0;
    };

    void parseV6(SexpScanner & scanner);
    void parseV7(SexpScanner & scanner);
    // Reads the ball and the players; returns the teams as this message
    // shows them, the first name met being the left team.
    Teams parseObjects(SexpScanner & scanner, const Layout & layout);
    void readObjects(SexpScanner & scanner, const Layout & layout, Teams & teams);
    Teams lastTeams(const Layout & layout) const;
    void settleTeams(Teams & teams) const;
    void keepHeads(const Layout & layout, const Teams & teams);
    bool readUsualEntry(SexpScanner & scanner, const Layout & layout, const Teams & teams);
    bool parsePlayer(SexpScanner & scanner, const Layout & layout, Teams & teams);
    static SideID knownTeam(SexpScanner & scanner, const Teams & teams);
    static SideID learnTeam(Teams & teams, std::string_view name, std::string_view head);
    static bool readName(SexpScanner & scanner, std::string_view & name);

    GameTime M_time;
    std::string M_team_name_left;
    std::string M_team_name_right;
    GlobalBallObject M_ball;
    std::vector<GlobalPlayerObject> M_players;
    // The latest head of each team the messages showed, and their layout.
    KnownHead M_left_head;
    KnownHead M_right_head;
    const Layout * M_heads_layout = nullptr;
};

}  // namespace tulk

#endif
