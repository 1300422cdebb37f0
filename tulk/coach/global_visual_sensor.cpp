#include <tulk/coach/global_visual_sensor.h>

#include <tulk/util/error_line.h>
#include <tulk/util/excerpt.h>
#include <tulk/util/sexp_scanner.h>

namespace tulk {

// The two text layouts differ in the object names and in the optional
// pointing direction and flags that follow a player's numbers.
struct GlobalVisualSensor::Layout {
    const char * ball_prefix;
    const char * player_prefix;
    bool has_flags;
};

namespace {

// The longest team name text of a player entry, quotes included.
const std::string_view::size_type MAX_NAME_LENGTH = 31;

// The ball entry follows the cycle and the two goal entries, each of which
// holds exactly two closing parentheses. Moves scanner to the ball entry, or
// to the end when the text ends before it.
void skipGoalEntries(SexpScanner & scanner)
{
    for (int closed = 0; !scanner.atEnd() && closed < 4; ++closed) {
        scanner.skipTo(')');
        scanner.skip(')');
    }
}

// Sets on player what the single-letter flag stands for: tackling, kicked in
// this cycle, charged with a foul, a yellow or a red card. False for a letter
// that is none of these.
bool setFlag(char flag, GlobalPlayerObject & player)
{
    switch (flag) {
    case 't': player.setTackle(); return true;
    case 'k': player.setKick(); return true;
    case 'f': player.setFoulCharged(); return true;
    case 'y': player.setCard(YELLOW_CARD); return true;
    case 'r': player.setCard(RED_CARD); return true;
    default: return false;
    }
}

// Reads the tokens after a player's numbers up to the end of the entry: an
// optional pointing direction first, then single-letter flags. False at a
// token that is neither, the tokens before it being kept; the scanner is then
// at that token.
bool readFlags(SexpScanner & scanner, GlobalPlayerObject & player)
{
    bool first = true;
    for (scanner.skipSpaces(); !scanner.atEnd() && *scanner.pos() != ')'; scanner.skipSpaces()) {
        const char * const start = scanner.pos();
        const std::string_view token = scanner.token();
        if (token.size() != 1 || !setFlag(token[0], player)) {
            // A direction is a whole number, so that no letter passes for
            // one.
            double dir = 0.0;
            if (!first || !parseReal(token, dir)) {
                scanner.moveTo(start);
                return false;
            }
            player.setArm(dir);
        }
        first = false;
    }
    return true;
}

}  // namespace

GlobalVisualSensor::GlobalVisualSensor() : M_time(-1, 0)
{
    M_players.reserve(MAX_PLAYERS);
}

void GlobalVisualSensor::parse(const char * msg, double version, const GameTime & current)
{
    // The keyword and the cycle are passed over: the time is the caller's.
    SexpScanner scanner(msg);
    long cycle = 0;
    scanner.skip('(');
    scanner.token();
    scanner.integer(cycle);
    parse(scanner, version, current);
}

void GlobalVisualSensor::parse(SexpScanner & scanner, double version, const GameTime & current)
{
    M_time = current;
    M_players.clear();
    if (version >= 7.0) {
        parseV7(scanner);
    } else {
        parseV6(scanner);
    }
}

void GlobalVisualSensor::parseV6(SexpScanner & scanner)
{
    static const Layout layout = {"((ball)", "((player", false};
    std::string_view left;
    std::string_view right;
    parseObjects(scanner, layout, left, right);
    if (!left.empty()) {
        M_team_name_left = left;
    }
    if (!right.empty()) {
        M_team_name_right = right;
    }
}

void GlobalVisualSensor::parseV7(SexpScanner & scanner)
{
    static const Layout layout = {"((b)", "((p", true};
    std::string_view left;
    std::string_view right;
    parseObjects(scanner, layout, left, right);
    // Names come in double quotes; once learnt they are kept.
    if (M_team_name_left.empty() && left.size() > 2) {
        M_team_name_left = left.substr(1, left.size() - 2);
    }
    if (M_team_name_right.empty() && right.size() > 2) {
        M_team_name_right = right.substr(1, right.size() - 2);
    }
}

void GlobalVisualSensor::parseObjects(SexpScanner & scanner, const Layout & layout,
                                      std::string_view & left, std::string_view & right)
{
    skipGoalEntries(scanner);
    const char * const ball_entry = scanner.pos();
    double b[4];
    if (!scanner.skip(layout.ball_prefix) || !scanner.reals(b, 4)) {
        errorLine(__FILE__, __LINE__)
            << "***ERROR*** invalide message(2) " << Excerpt(ball_entry) << "]\n";
        return;
    }
    M_ball.setPos(b[0], b[1]);
    M_ball.setVel(b[2], b[3]);
    scanner.skip(')');

    while (!scanner.atEnd()) {
        scanner.skipTo('(');
        if (!scanner.atEnd() && !parsePlayer(scanner, layout, left, right)) {
            return;
        }
    }
}

// Parses the player entry that begins at the scanner's position and appends
// it, leaving the scanner after the entry. False when the entry is damaged or
// one too many, and the scan has to end.
bool GlobalVisualSensor::parsePlayer(SexpScanner & scanner, const Layout & layout,
                                     std::string_view & left, std::string_view & right)
{
    const char * const entry = scanner.pos();
    if (M_players.size() >= MAX_PLAYERS) {
        errorLine(__FILE__, __LINE__) << "***ERROR*** invalide message(7) more than " << MAX_PLAYERS
                                      << " players [" << Excerpt(entry) << "]\n";
        return false;
    }
    std::string_view name;
    int unum = 0;
    if (!scanner.skip(layout.player_prefix) || !readName(scanner, name) || !scanner.integer(unum)) {
        errorLine(__FILE__, __LINE__)
            << "***ERROR*** invalide message(3) [" << Excerpt(entry) << "]\n";
        return false;
    }

    SideID side = NEUTRAL;
    if (left == name) {
        side = LEFT;
    } else if (right == name) {
        side = RIGHT;
    } else if (left.empty()) {
        left = name;
        side = LEFT;
    } else if (right.empty()) {
        right = name;
        side = RIGHT;
    } else {
        errorLine(__FILE__, __LINE__)
            << "***ERROR*** invalide message(4) [" << Excerpt(entry) << "]\n";
        return false;
    }

    // The view does not tell the type: a goalkeeper, too, may have been
    // given any type.
    GlobalPlayerObject player;
    scanner.skipSpaces();
    player.setTeam(side, unum, !scanner.atEnd() && *scanner.pos() == 'g');

    scanner.skipTo(')');
    scanner.skip(')');
    const char * const numbers = scanner.pos();
    double v[6];
    if (!scanner.reals(v, 6)) {
        errorLine(__FILE__, __LINE__)
            << "***ERROR*** invalide message(5) [" << Excerpt(numbers) << "]\n";
        return false;
    }
    player.setPos(v[0], v[1]);
    player.setVel(v[2], v[3]);
    player.setAngle(v[4], v[5]);

    if (layout.has_flags && !readFlags(scanner, player)) {
        errorLine(__FILE__, __LINE__)
            << "***ERROR*** invalide message(6) [" << Excerpt(entry) << "]\n";
    }
    M_players.push_back(player);

    scanner.skipTo(')');
    while (scanner.skip(')')) {
    }
    return true;
}

// Reads the team name of a player entry: the text up to the next blank, at
// most MAX_NAME_LENGTH characters.
bool GlobalVisualSensor::readName(SexpScanner & scanner, std::string_view & name)
{
    scanner.skipSpaces();
    name = scanner.until(' ');
    return !name.empty() && name.size() <= MAX_NAME_LENGTH;
}

std::ostream & GlobalVisualSensor::print(std::ostream & os) const
{
    os << "Coach Visual " << M_time << " ball: " << '(' << M_ball.pos().x << ", " << M_ball.pos().y
       << ')' << '(' << M_ball.vel().x << ", " << M_ball.vel().y << ')' << '\n';
    for (const GlobalPlayerObject & p : M_players) {
        p.print(os) << '\n';
    }
    return os << std::flush;
}

}  // namespace tulk
