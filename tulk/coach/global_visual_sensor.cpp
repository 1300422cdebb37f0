#include <tulk/coach/global_visual_sensor.h>

#include <tulk/util/error_line.h>
#include <tulk/util/excerpt.h>
#include <tulk/util/sexp_scanner.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tulk {

// The two text layouts differ in the object names and in the optional
// pointing direction and flags that follow a player's numbers.
struct GlobalVisualSensor::Layout {
    const char * ball_prefix;
    const char * player_prefix;
    bool has_flags;
};

// The two teams as one message shows them: their names, the first met being
// the left team, and for each the text that begins its entries up to the
// uniform number, the same in every entry of the team. Once one entry of a
// team is read, the next are known by that text without reading the name
// again. The views point into the message, or into the heads the last
// messages showed: those are taken as this message's until an entry shows
// otherwise, and an unconfirmed one is dropped as soon as the full reader
// has to read an entry, or the message ends, before an entry of its team.
struct GlobalVisualSensor::Teams {
    std::string_view left;
    std::string_view right;
    std::string_view left_head;
    std::string_view right_head;
    bool left_unconfirmed = false;
    bool right_unconfirmed = false;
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

// Whether text begins with head, head not being empty. Heads of 8 to 16
// bytes, as nearly all are, are compared as two words of eight bytes, the
// second overlapping the first: cheaper than calling memcmp.
bool beginsWith(std::string_view text, std::string_view head)
{
    const std::size_t n = head.size();
    const std::size_t word = sizeof(std::uint64_t);
    if (n == 0 || n > text.size()) {
        return false;
    }
    if (n < word || n > 2 * word) {
        return std::memcmp(text.data(), head.data(), n) == 0;
    }
    const auto at = [](const char * p) {
        std::uint64_t bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        return bytes;
    };
    const char * const t = text.data();
    const char * const h = head.data();
    return ((at(t) ^ at(h)) | (at(t + n - word) ^ at(h + n - word))) == 0;
}

// Reads the rest of a player entry's head after the uniform number: a goalie
// mark ("goalie", or in short "g") or nothing, and the closing parenthesis.
// True when the mark is there.
bool readGoalieMark(SexpScanner & scanner)
{
    if (scanner.skip(')')) {
        return false;
    }
    const bool goalie = !scanner.atEnd() && *scanner.pos() == 'g';
    scanner.skipTo(')');
    scanner.skip(')');
    return goalie;
}

// Reads the rest of a player entry's head after the team: the uniform
// number, the goalie mark if any, and ")". The server writes one or two
// digits right before ")", which are read at once; any other text is read
// by integer() and readGoalieMark(). False, reading nothing more, when no
// uniform number is there.
bool readUniform(SexpScanner & scanner, int & unum, bool & goalie)
{
    const std::string_view rest = scanner.rest();
    if (rest.size() >= 3 && sexp::isDigit(rest[0])) {
        const std::size_t digits = sexp::isDigit(rest[1]) ? 2 : 1;
        if (rest[digits] == ')') {
            unum = digits == 2 ? (rest[0] - '0') * 10 + (rest[1] - '0') : rest[0] - '0';
            goalie = false;
            scanner.moveTo(rest.data() + digits + 1);
            return true;
        }
    }
    if (!scanner.integer(unum)) {
        return false;
    }
    goalie = readGoalieMark(scanner);
    return true;
}

// Sets on player the six numbers of its entry: position, velocity, body and
// neck angles.
void setMotion(const double * v, GlobalPlayerObject & player)
{
    player.setPos(v[0], v[1]);
    player.setVel(v[2], v[3]);
    player.setAngle(v[4], v[5]);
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
    const Teams teams = parseObjects(scanner, layout);
    if (!teams.left.empty()) {
        M_team_name_left = teams.left;
    }
    if (!teams.right.empty()) {
        M_team_name_right = teams.right;
    }
}

void GlobalVisualSensor::parseV7(SexpScanner & scanner)
{
    static const Layout layout = {"((b)", "((p", true};
    const Teams teams = parseObjects(scanner, layout);
    // Names come in double quotes; once learnt they are kept.
    const std::string_view left = teams.left;
    const std::string_view right = teams.right;
    if (M_team_name_left.empty() && left.size() > 2) {
        M_team_name_left = left.substr(1, left.size() - 2);
    }
    if (M_team_name_right.empty() && right.size() > 2) {
        M_team_name_right = right.substr(1, right.size() - 2);
    }
}

GlobalVisualSensor::Teams GlobalVisualSensor::parseObjects(SexpScanner & scanner,
                                                           const Layout & layout)
{
    Teams teams = lastTeams(layout);
    readObjects(scanner, layout, teams);
    settleTeams(teams);
    keepHeads(layout, teams);
    return teams;
}

void GlobalVisualSensor::readObjects(SexpScanner & scanner, const Layout & layout, Teams & teams)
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
        if (!scanner.atEnd() && !readUsualEntry(scanner, layout, teams)
            && !parsePlayer(scanner, layout, teams)) {
            return;
        }
    }
}

// Reads the player entry that begins at the scanner's position when it is
// one of a team whose head teams holds (shown by the message or kept from
// the last ones), in the layout the server gives nearly every entry: the
// head, the uniform number, the goalie mark if any, ")", the six numbers,
// in the newer layout the pointing direction and flags, and ")". False,
// reading nothing, for any other entry, a damaged one included, or when the
// view is full: parsePlayer reads it, as it reads it anyway. The scanner is
// left after the entry's first closing parenthesis after the numbers; the
// entry has no other (parsePlayer passes over the same closing parentheses
// and blanks before it looks for the next entry). Inline in the loop of
// readObjects: it reads nearly every entry.
inline __attribute__((always_inline)) bool GlobalVisualSensor::readUsualEntry(
    SexpScanner & scanner, const Layout & layout, const Teams & teams)
{
    const char * const entry = scanner.pos();
    const SideID side = knownTeam(scanner, teams);
    int unum = 0;
    bool goalie = false;
    double v[6];
    // The first entry read is the left team's: a right head taken from the
    // last messages cannot be this message's yet.
    if (side == NEUTRAL || (side == RIGHT && M_players.empty())
        || M_players.size() >= MAX_PLAYERS || !readUniform(scanner, unum, goalie)
        || !scanner.reals(v, 6)) {
        scanner.moveTo(entry);
        return false;
    }
    GlobalPlayerObject & player = M_players.emplace_back();
    player.setTeam(side, unum, goalie);
    setMotion(v, player);
    if (!scanner.skip(')')
        && !(layout.has_flags && readFlags(scanner, player) && scanner.skip(')'))) {
        M_players.pop_back();
        scanner.moveTo(entry);
        return false;
    }
    return true;
}

// Parses the player entry that begins at the scanner's position and appends
// it, leaving the scanner after the entry. False when the entry is damaged or
// one too many, and the scan has to end.
bool GlobalVisualSensor::parsePlayer(SexpScanner & scanner, const Layout & layout, Teams & teams)
{
    settleTeams(teams);
    const char * const entry = scanner.pos();
    if (M_players.size() >= MAX_PLAYERS) {
        errorLine(__FILE__, __LINE__) << "***ERROR*** invalide message(7) more than " << MAX_PLAYERS
                                      << " players [" << Excerpt(entry) << "]\n";
        return false;
    }
    // A known head ends where the uniform number begins.
    SideID side = knownTeam(scanner, teams);
    std::string_view name;
    const bool named =
        side != NEUTRAL || (scanner.skip(layout.player_prefix) && readName(scanner, name));
    const char * const number = scanner.pos();
    int unum = 0;
    if (!named || !scanner.integer(unum)) {
        errorLine(__FILE__, __LINE__)
            << "***ERROR*** invalide message(3) [" << Excerpt(entry) << "]\n";
        return false;
    }
    if (side == NEUTRAL) {
        side = learnTeam(teams, name, std::string_view(entry, number - entry));
        if (side == NEUTRAL) {
            errorLine(__FILE__, __LINE__)
                << "***ERROR*** invalide message(4) [" << Excerpt(entry) << "]\n";
            return false;
        }
    }

    // The view does not tell the type: a goalkeeper, too, may have been
    // given any type.
    GlobalPlayerObject & player = M_players.emplace_back();
    player.setTeam(side, unum, readGoalieMark(scanner));
    const char * const numbers = scanner.pos();
    double v[6];
    if (!scanner.reals(v, 6)) {
        errorLine(__FILE__, __LINE__)
            << "***ERROR*** invalide message(5) [" << Excerpt(numbers) << "]\n";
        M_players.pop_back();
        return false;
    }
    setMotion(v, player);

    if (layout.has_flags && !readFlags(scanner, player)) {
        errorLine(__FILE__, __LINE__)
            << "***ERROR*** invalide message(6) [" << Excerpt(entry) << "]\n";
    }

    scanner.skipTo(')');
    while (scanner.skip(')')) {
    }
    return true;
}

// Moves the scanner past the head of a player entry of a team whose head
// the message has shown already, and returns that team's side; NEUTRAL,
// reading nothing, for any other text.
inline SideID GlobalVisualSensor::knownTeam(SexpScanner & scanner, const Teams & teams)
{
    const std::string_view text = scanner.rest();
    const SideID side = beginsWith(text, teams.left_head)    ? LEFT
                        : beginsWith(text, teams.right_head) ? RIGHT
                                                             : NEUTRAL;
    if (side != NEUTRAL) {
        scanner.moveTo(scanner.pos() + (side == LEFT ? teams.left_head : teams.right_head).size());
    }
    return side;
}

// The teams of the last messages of this layout, unconfirmed, for a message
// to begin with: the left, and the right when its name is not the left's.
GlobalVisualSensor::Teams GlobalVisualSensor::lastTeams(const Layout & layout) const
{
    Teams teams;
    if (&layout != M_heads_layout || M_left_head.head.empty()) {
        return teams;
    }
    const auto name = [](const KnownHead & known) {
        return std::string_view(known.head).substr(known.name_at, known.name_size);
    };
    teams.left = name(M_left_head);
    teams.left_head = M_left_head.head;
    teams.left_unconfirmed = true;
    if (!M_right_head.head.empty() && name(M_right_head) != teams.left) {
        teams.right = name(M_right_head);
        teams.right_head = M_right_head.head;
        teams.right_unconfirmed = true;
    }
    return teams;
}

// Confirms each unconfirmed team of which the message has shown an entry
// and drops the others, leaving teams as the full reader would have them.
// The first entry read is always the left team's, and entries of an
// unconfirmed right team are read only after it.
void GlobalVisualSensor::settleTeams(Teams & teams) const
{
    if (teams.right_unconfirmed) {
        const bool shown = std::any_of(M_players.rbegin(), M_players.rend(),
                                       [](const GlobalPlayerObject & p) { return p.side() == RIGHT; });
        if (!shown) {
            teams.right = teams.right_head = std::string_view();
        }
        teams.right_unconfirmed = false;
    }
    if (teams.left_unconfirmed) {
        if (M_players.empty()) {
            teams.left = teams.left_head = std::string_view();
        }
        teams.left_unconfirmed = false;
    }
}

// Keeps the heads this message showed for the next; a change of layout
// forgets those of the other.
void GlobalVisualSensor::keepHeads(const Layout & layout, const Teams & teams)
{
    if (&layout != M_heads_layout) {
        M_left_head = KnownHead();
        M_right_head = KnownHead();
        M_heads_layout = &layout;
    }
    const auto keep = [](std::string_view name, std::string_view head, KnownHead & known) {
        // A head read from the message itself; the kept one points into known.
        if (!head.empty() && head.data() != known.head.data()) {
            known.head.assign(head.data(), head.size());
            known.name_at = static_cast<std::size_t>(name.data() - head.data());
            known.name_size = name.size();
        }
    };
    keep(teams.left, teams.left_head, M_left_head);
    keep(teams.right, teams.right_head, M_right_head);
}

// The side of the team named name in an entry that begins with head: a name
// already met, or else the left and then the right team, learnt with its
// head. NEUTRAL for a third name.
SideID GlobalVisualSensor::learnTeam(Teams & teams, std::string_view name, std::string_view head)
{
    if (teams.left == name) {
        return LEFT;
    }
    if (teams.right == name) {
        return RIGHT;
    }
    if (teams.left.empty()) {
        teams.left = name;
        teams.left_head = head;
        return LEFT;
    }
    if (teams.right.empty()) {
        teams.right = name;
        teams.right_head = head;
        return RIGHT;
    }
    return NEUTRAL;
}

// Reads the team name of a player entry: the text up to the next blank, at
// most MAX_NAME_LENGTH characters. Leaves the scanner after the white space
// that follows it.
bool GlobalVisualSensor::readName(SexpScanner & scanner, std::string_view & name)
{
    scanner.skipSpaces();
    name = scanner.until(' ');
    scanner.skipSpaces();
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
