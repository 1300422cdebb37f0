/*
 * Turns the coach's datagrams into calls on the match and sends back the answers. handle() lets
 * only an init through until one succeeds, and from then on only commands from that peer, which
 * handleCommand() sorts by their opening text. Substitutions, announcements and logo tiles are
 * also reported to the verdict, refused ones included. The server loop has to call newCycle() to
 * renew the tile allowance, and collects "(done)" through takeDone().
 */
#include "coach_session.h"

#include "texts.h"
#include "xpm_image.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace practice {

namespace {

const int TILE_SIZE = LogoCheck::TILE_SIZE;
const int TILES_PER_CYCLE = 32;
// The protocol versions a coach may ask for.
const double OLDEST_VERSION = 1.0;
const double NEWEST_VERSION = 18.0;

bool startsWith(const std::string & text, const char * head)
{
    return text.compare(0, std::char_traits<char>::length(head), head) == 0;
}

// An upload carries one XPM tile: "8 8 colours 1", the colour lines and
// eight rows of eight pixels, each of a defined colour, and nothing more.
bool readTile(const std::vector<std::string> & strings, XpmImage * tile)
{
    // The order of the tests matters: strings[0] is read only after readXpm() has accepted the
    // strings. The count is the header, the colour lines and eight rows, so a tile of 2 colours
    // has exactly 11 strings.
    std::string problem;
    int colours = 0;
    return readXpm(strings, tile, &problem) && tile->width_ == TILE_SIZE
           && tile->height_ == TILE_SIZE
           && std::sscanf(strings[0].c_str(), "%*d %*d %d", &colours) == 1
           && strings.size() == static_cast<size_t>(1 + colours + TILE_SIZE);
}

}  // namespace

CoachSession::CoachSession(Match & match, CoachLink & link, Verdict & verdict,
                           const ParamTable & server_params, const ParamTable & player_params)
    : M_match(match),
      M_link(link),
      M_verdict(verdict),
      M_server_params(server_params),
      M_player_params(player_params)
{
}

// Reading clears the flag, so two "(done)" that arrive before one call count as one.
bool CoachSession::takeDone()
{
    bool done = M_done;
    M_done = false;
    return done;
}

void CoachSession::reply(const std::string & text)
{
    M_link.send(text);
}

void CoachSession::handle(const std::string & text, const Peer & from)
{
    if (!M_introduced) {
        if (startsWith(text, "(init ")) {
            handleInit(text, from);
        }
        return;
    }
    // Datagrams from other clients are dropped without an answer, since reply() would send it to
    // the coach.
    if (from != M_link.coach()) {
        return;
    }
    handleCommand(text);
}

void CoachSession::handleInit(const std::string & text, const Peer & from)
{
    // The sender becomes the peer before its command is checked, because reply() can only reach
    // the connected peer. Each refusal below sets an empty Peer again, which leaves the place open
    // for the next init.
    M_link.connect(from);
    char team[32] = "";
    // Takes at most 31 characters, which leaves room for the final zero, and stops at a space or
    // parenthesis.
    if (std::sscanf(text.c_str(), "(init %31[^ ()]", team) != 1) {
        reply("(error illegal_command_form)");
        M_link.connect(Peer());
        return;
    }
    double version = M_version;
    std::string::size_type pos = text.find("(version ");
    if (pos != std::string::npos) {
        version = std::strtod(text.c_str() + pos + 9, nullptr);
    }
    // Written as a negation so that a NaN, which strtod() can return, is refused as well.
    if (!(version >= OLDEST_VERSION && version <= NEWEST_VERSION)) {
        reply("(error illegal_client_version)");
        M_link.connect(Peer());
        return;
    }
    M_version = version;
    M_introduced = true;
    // The opening substitutions happen here, but their notices are held back until the coach has
    // the init reply, the parameters and the types.
    std::vector<std::string> notices = M_match.start(team);
    reply(std::string("(init ") + sideLetter(M_match.ourSide()) + " ok)");
    reply(serverParamMessage(M_server_params, M_version));
    reply(playerParamMessage(M_player_params, M_version));
    for (const SimType & type : M_match.types()) {
        reply(playerTypeMessage(type, M_version));
    }
    for (const std::string & notice : notices) {
        reply(notice);
    }
}

void CoachSession::handleCommand(const std::string & text)
{
    int unum = 0;
    int type = 0;
    char rest = '\0';
    if (text == "(bye)") {
        M_bye = true;
    } else if (text == "(done)") {
        M_done = true;
    } else if (text == "(eye on)" || text == "(eye off)") {
        M_eye = (text == "(eye on)");
        reply("(ok " + text.substr(1));
    } else if (text == "(look)") {
        // The first 11 characters of the view text give way to "(ok look"; the rest of the message
        // is shared by both.
        reply("(ok look" + M_match.view(M_version).substr(11));
    } else if (text == "(check_ball)") {
        reply("(ok check_ball " + std::to_string(M_match.cycle()) + " " + M_match.ballStatus()
              + ")");
    } else if (text == "(team_names)") {
        reply("(ok team_names (team l " + M_match.names().left_ + ") (team r "
              + M_match.names().right_ + "))");
    } else if (startsWith(text, "(compression ")) {
        // The sscanf() below must convert three items, so the character straight after the type
        // number is checked too and has to be the closing parenthesis.
        compression(text);
    } else if (std::sscanf(text.c_str(), "(change_player_type %d %d%c", &unum, &type, &rest) == 3
               && rest == ')') {
        changePlayerType(unum, type, text);
    } else if (startsWith(text, "(change_player_types ")) {
        changePlayerTypes(text);
    } else if (startsWith(text, "(say ")) {
        say(text);
    } else if (startsWith(text, "(team_graphic (")) {
        teamGraphic(text);
    } else if (startsWith(text, "(init ")) {
        reply("(error already_have_coach)");
    } else {
        reply("(error unknown_command)");
    }
}

void CoachSession::compression(const std::string & text)
{
    int level = -1;
    char rest = '\0';
    if (std::sscanf(text.c_str(), "(compression %d%c", &level, &rest) != 2 || rest != ')'
        || level < 0 || level > 9) {
        reply("(error illegal_command_form)");
        return;
    }
    // The acknowledgement has to leave before the level changes: it still travels in the old
    // coding, and the first message after it uses the new one.
    reply("(ok compression " + std::to_string(level) + ")");
    M_link.setCompressionLevel(level);
}

void CoachSession::changePlayerType(int unum, int type, const std::string & request)
{
    SubstitutionResult result = M_match.substitute(unum, type);
    // Reported whether accepted or not, with the cycle and stopped count at which the request was
    // judged.
    M_verdict.substitution(M_match.cycle(), M_match.stopped(), request, unum, type,
                           result.accepted_, result.reply_);
    // The notice that the team's players get too comes before the
    // acknowledgement.
    if (result.accepted_) {
        reply(changePlayerTypeText(unum, type));
    }
    reply(result.reply_);
}

void CoachSession::changePlayerTypes(const std::string & text)
{
    std::string::size_type pos = std::char_traits<char>::length("(change_player_types ");
    int unum = 0;
    int type = 0;
    int used = 0;
    bool any = false;
    while (std::sscanf(text.c_str() + pos, "(%d %d)%n", &unum, &type, &used) == 2) {
        // Each pair is judged and answered as a command of its own, so a refused pair does not
        // undo those accepted before it.
        changePlayerType(unum, type, changePlayerTypeText(unum, type));
        pos += static_cast<std::string::size_type>(used);
        any = true;
    }
    if (!any) {
        reply("(error illegal_command_form)");
    }
}

// Outside play_on the window is open. During play_on it opens for a short period at each multiple
// of the wait, but not at the exact end of the first wait: with a wait of 600 and a period of 20,
// cycles 601 to 619 after the start of play_on are open, 620 to 1199 closed, and 1200 to 1219 open
// again. A wait of 0 keeps it closed, and the test for it also prevents a division by zero.
bool CoachSession::freeformWindowOpen() const
{
    if (M_match.playMode().mode_ != Mode::PlayOn) {
        return true;
    }
    const long wait = static_cast<long>(M_server_params.real("freeform_wait_period"));
    const long period = static_cast<long>(M_server_params.real("freeform_send_period"));
    const long elapsed = M_match.cycle() - M_match.playOnStart();
    return wait > 0 && elapsed > wait && elapsed % wait < period;
}

void CoachSession::say(const std::string & text)
{
    std::string message;
    if (M_version >= 7.0) {
        const std::string head = "(say (freeform \"";
        // Searching from the end lets the message itself contain quotes. The comparison with
        // head.size() below refuses a text whose closing part would overlap the opening one.
        std::string::size_type end = text.rfind("\"))");
        if (!startsWith(text, head.c_str()) || end == std::string::npos || end < head.size()) {
            reply("(error illegal_command_form)");
            return;
        }
        message = text.substr(head.size(), end - head.size());
    } else {
        std::string::size_type end = text.rfind(')');
        message = text.substr(5, end == std::string::npos || end < 5 ? 0 : end - 5);
    }
    // Recorded before the limits are applied, so the verdict also gets messages that are refused
    // below.
    M_verdict.announcement(M_match.cycle(), message);
    if (message.empty()
        || message.size() > static_cast<size_t>(M_server_params.real("say_coach_msg_size"))) {
        reply("(error illegal_command_form)");
    } else if (M_freeform_count >= static_cast<int>(M_server_params.real("say_coach_cnt_max"))) {
        reply("(error said_too_many_messages)");
    } else if (!freeformWindowOpen()) {
        reply("(error cannot_say_freeform_while_playon)");
    } else {
        // Only accepted messages use up the allowance, which lasts for the whole session.
        ++M_freeform_count;
        reply("(ok say)");
    }
}

void CoachSession::teamGraphic(const std::string & text)
{
    int x = -1;
    int y = -1;
    int used = 0;
    std::vector<std::string> strings;
    XpmImage tile;
    // The tests run from left to right: used is set once both numbers are read, and
    // quotedStrings() starts from there.
    if (std::sscanf(text.c_str(), "(team_graphic (%d %d%n", &x, &y, &used) != 2 || x < 0
        || x >= LogoCheck::COLUMNS || y < 0 || y >= LogoCheck::ROWS
        || !quotedStrings(text, static_cast<std::string::size_type>(used), &strings)
        || !readTile(strings, &tile)) {
        M_verdict.logo().refused();
        reply("(error illegal_command_form)");
        return;
    }
    // Malformed tiles never get here and so do not count. The 32nd well-formed tile of a cycle
    // still passes; the 33rd gets the warning.
    if (++M_tiles_this_cycle > TILES_PER_CYCLE) {
        M_verdict.logo().refused();
        reply("(warning too_many_team_graphic_tiles)");
        return;
    }
    M_verdict.logo().acknowledged(x, y, tile, M_match.cycle(), M_match.stopped());
    reply("(ok team_graphic " + std::to_string(x) + " " + std::to_string(y) + ")");
}

}  // namespace practice
