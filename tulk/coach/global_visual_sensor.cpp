#include <tulk/coach/global_visual_sensor.h>

#include <tulk/util/error_line.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tulk {

// The two text layouts differ in the object names and in the optional
// pointing direction and flags that follow a player's numbers.
struct GlobalVisualSensor::Layout {
    const char * ball_format;
    const char * player_format;
    bool has_flags;
};

namespace {

bool allFinite(const double * values, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

// The ball entry follows the keyword, the cycle and the two goal entries,
// each of which holds exactly two closing parentheses. Returns the end of
// the text when it ends before that.
const char * findBallEntry(const char * msg)
{
    const char * p = std::strchr(msg, ' ');
    if (!p) {
        return msg + std::strlen(msg);
    }
    for (int closed = 0; *p && closed < 4; ++p) {
        if (*p == ')') {
            ++closed;
        }
    }
    return p;
}

// Reads the uniform number at p as the scan format " %d " would, but
// refuses a number beyond the range of int instead of cutting it to some
// other player's. Returns the position after the number and the spaces
// that follow, or null.
const char * readUnum(const char * p, int & unum)
{
    char * end = nullptr;
    errno = 0;
    const long value = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return nullptr;
    }
    unum = static_cast<int>(value);
    while (std::isspace(static_cast<unsigned char>(*end))) {
        ++end;
    }
    return end;
}

const char * skipTo(const char * p, char c)
{
    while (*p && *p != c) {
        ++p;
    }
    return p;
}

// The end of the token that begins at p.
const char * tokenEnd(const char * p)
{
    while (*p && *p != ' ' && *p != ')') {
        ++p;
    }
    return p;
}

// Reads the token [p, end) as a pointing direction: the whole token must be
// a finite number, so that no letter passes for one.
bool readPointDir(const char * p, const char * end, double & dir)
{
    if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != '-' && *p != '+' && *p != '.') {
        return false;
    }
    char * number_end = nullptr;
    const double value = std::strtod(p, &number_end);
    if (number_end != end || !std::isfinite(value)) {
        return false;
    }
    dir = value;
    return true;
}

// Sets on player what the single-letter flag stands for: tackling, kicked in
// this cycle, charged with a foul, a yellow or a red card. False for a letter
// that is none of these.
bool setFlag(char flag, GlobalPlayerObject & player)
{
    switch (flag) {
    case 't':
        player.setTackle();
        return true;
    case 'k':
        player.setKick();
        return true;
    case 'f':
        player.setFoulCharged();
        return true;
    case 'y':
        player.setCard(YELLOW_CARD);
        return true;
    case 'r':
        player.setCard(RED_CARD);
        return true;
    default:
        return false;
    }
}

// Reads the tokens after a player's numbers up to the end of the entry: an
// optional pointing direction first, then single-letter flags. Returns the
// position after the last token, or null at a token that is neither, the
// tokens before it being kept.
const char * readFlags(const char * p, GlobalPlayerObject & player)
{
    bool first = true;
    while (*p && *p != ')') {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const char * const end = tokenEnd(p);
        if (end - p != 1 || !setFlag(*p, player)) {
            double dir = 0.0;
            if (!first || !readPointDir(p, end, dir)) {
                return nullptr;
            }
            player.setArm(dir);
        }
        first = false;
        p = end;
    }
    return p;
}

}  // namespace

GlobalVisualSensor::GlobalVisualSensor()
    : M_time(-1, 0)
{
    M_players.reserve(22);
}

void GlobalVisualSensor::parse(const char * msg, double version, const GameTime & current)
{
    M_time = current;
    M_players.clear();
    if (version >= 7.0) {
        parseV7(msg);
    } else {
        parseV6(msg);
    }
}

void GlobalVisualSensor::parseV6(const char * msg)
{
    static const Layout layout = {
        " ((ball) %lf %lf %lf %lf%n",
        " ((player %31[^ ] %n",
        false,
    };
    std::string left;
    std::string right;
    parseObjects(msg, layout, left, right);
    if (!left.empty()) {
        M_team_name_left = left;
    }
    if (!right.empty()) {
        M_team_name_right = right;
    }
}

void GlobalVisualSensor::parseV7(const char * msg)
{
    static const Layout layout = {
        " ((b) %lf %lf %lf %lf%n",
        " ((p %31[^ ] %n",
        true,
    };
    std::string left;
    std::string right;
    parseObjects(msg, layout, left, right);
    // Names come in double quotes; once learnt they are kept.
    if (M_team_name_left.empty() && left.size() > 2) {
        M_team_name_left = left.substr(1, left.size() - 2);
    }
    if (M_team_name_right.empty() && right.size() > 2) {
        M_team_name_right = right.substr(1, right.size() - 2);
    }
}

void GlobalVisualSensor::parseObjects(const char * msg, const Layout & layout,
                                      std::string & left, std::string & right)
{
    const char * ball_entry = findBallEntry(msg);
    double b[4];
    int n = 0;
    if (std::sscanf(ball_entry, layout.ball_format, &b[0], &b[1], &b[2], &b[3], &n) != 4
        || !allFinite(b, 4)) {
        errorLine(__FILE__, __LINE__) << "***ERROR*** invalide message(2) " << ball_entry << "]\n";
        return;
    }
    M_ball.setPos(b[0], b[1]);
    M_ball.setVel(b[2], b[3]);

    const char * p = ball_entry + n;
    while (*p == ' ') {
        ++p;
    }
    if (*p == ')') {
        ++p;
    }

    while (p && *p) {
        if (*p == '(') {
            p = parsePlayer(p, layout, left, right);
        } else {
            ++p;
        }
    }
}

// Parses the player entry that begins at entry and appends it. Returns the
// position after the entry, or null when the entry is damaged and the scan
// has to end.
const char * GlobalVisualSensor::parsePlayer(const char * entry, const Layout & layout,
                                             std::string & left, std::string & right)
{
    char name[32];
    int unum = 0;
    int n = 0;
    const char * p = nullptr;
    if (std::sscanf(entry, layout.player_format, name, &n) == 1) {
        p = readUnum(entry + n, unum);
    }
    if (!p) {
        errorLine(__FILE__, __LINE__) << "***ERROR*** invalide message(3) [" << entry << "]\n";
        return nullptr;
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
        errorLine(__FILE__, __LINE__) << "***ERROR*** invalide message(4) [" << entry << "]\n";
        return nullptr;
    }

    // The view does not tell the type: a goalkeeper, too, may have been
    // given any type.
    GlobalPlayerObject player;
    player.setTeam(side, unum, *p == 'g');

    p = skipTo(p, ')');
    if (*p) {
        ++p;
    }

    double v[6];
    int m = 0;
    if (std::sscanf(p, " %lf %lf %lf %lf %lf %lf %n", &v[0], &v[1], &v[2], &v[3], &v[4],
                    &v[5], &m) != 6
        || !allFinite(v, 6)) {
        errorLine(__FILE__, __LINE__) << "***ERROR*** invalide message(5) [" << p << "]\n";
        return nullptr;
    }
    player.setPos(v[0], v[1]);
    player.setVel(v[2], v[3]);
    player.setAngle(v[4], v[5]);
    p += m;

    if (layout.has_flags) {
        const char * const after = readFlags(p, player);
        if (!after) {
            errorLine(__FILE__, __LINE__) << "***ERROR*** invalide message(6) [" << entry << "]\n";
        }
        p = after ? after : p;
    }
    M_players.push_back(player);

    p = skipTo(p, ')');
    while (*p == ')') {
        ++p;
    }
    return p;
}

std::ostream & GlobalVisualSensor::print(std::ostream & os) const
{
    os << "Coach Visual " << M_time << " ball: "
       << '(' << M_ball.pos().x << ", " << M_ball.pos().y << ')'
       << '(' << M_ball.vel().x << ", " << M_ball.vel().y << ')' << '\n';
    for (const GlobalPlayerObject & p : M_players) {
        p.print(os) << '\n';
    }
    return os << std::flush;
}

}  // namespace tulk
