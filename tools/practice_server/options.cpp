/*
 * Turns the command line into a ServerOptions with the help of a table of setters. valueOptions
 * maps each option that takes a value to a function that checks the text and stores it through a
 * pointer into the caller's struct; parseOptions handles the options without a value itself and
 * looks up the rest. Parsing stops at the first problem, and what earlier options stored stays in
 * the struct, so its contents count only when parseOptions returns true.
 */
#include "options.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>

namespace practice {

namespace {

// Accepts a decimal number that fills the text to its end and lies in [low, high]; otherwise
// *value keeps its old content. For "12x" strtol stops at the x, so end does not point at the
// terminator and the text is refused.
bool toInt(const std::string & text, long low, long high, long * value)
{
    // With an empty text strtol reads nothing and end points at the terminator, so without this
    // test it would pass as 0.
    if (text.empty()) {
        return false;
    }
    char * end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < low || v > high) {
        return false;
    }
    *value = v;
    return true;
}

using Setter = std::function<bool(const std::string &)>;

// The lambda copies the limits and the pointer, not the int behind it, so field must outlive the
// setter. The limits must fit an int, or the cast would change the value.
Setter intSetter(int * field, long low, long high)
{
    return [=](const std::string & text) {
        long v = 0;
        if (!toInt(text, low, high, &v)) {
            return false;
        }
        *field = static_cast<int>(v);
        return true;
    };
}

std::map<std::string, Setter> valueOptions(ServerOptions * o)
{
    std::map<std::string, Setter> m;
    // Both limits are inclusive, and some low ends are special values: port 0 asks for an
    // ephemeral port, and -1 for --silent-after means never.
    m["--port"] = intSetter(&o->port_, 0, 65535);
    m["--cycle-msec"] = intSetter(&o->cycle_msec_, 1, 10000);
    m["--cycles"] = intSetter(&o->match_cycles_, 2, 1000000);
    m["--kick-off-wait"] = intSetter(&o->kick_off_wait_, 1, 10000);
    m["--think-timeout-msec"] = intSetter(&o->think_timeout_msec_, 1, 600000);
    m["--connect-wait"] = intSetter(&o->connect_wait_sec_, 1, 3600);
    m["--linger"] = intSetter(&o->linger_sec_, 0, 3600);
    m["--silent-after"] = intSetter(&o->silent_after_, -1, 1000000);
    m["--garbage-every"] = intSetter(&o->garbage_every_, 0, 1000000);
    m["--malformed-every"] = intSetter(&o->malformed_every_, 0, 1000000);
    m["--truncate-every"] = intSetter(&o->truncate_every_, 0, 1000000);
    m["--freeform-wait"] = intSetter(&o->freeform_wait_, 1, 1000000);
    m["--pt-max"] = intSetter(&o->pt_max_, 1, 11);
    m["--subs-max"] = intSetter(&o->subs_max_, 0, 1000);
    m["--server-version"] = intSetter(&o->server_version_, 1, 19);
    m["--seed"] = [o](const std::string & text) {
        long v = 0;
        if (!toInt(text, 0, 2147483647L, &v)) {
            return false;
        }
        o->seed_ = static_cast<unsigned long>(v);
        return true;
    };
    m["--side"] = [o](const std::string & text) {
        if (text != "l" && text != "r") {
            return false;
        }
        o->our_team_side_ = text;
        return true;
    };
    m["--opponent"] = [o](const std::string & text) {
        // Blanks, parentheses and quotes delimit the fields of the server's messages, so a name
        // containing them could not be read back as one name.
        if (text.empty() || text.size() > 15 || text.find_first_of(" ()\"") != std::string::npos) {
            return false;
        }
        o->opponent_name_ = text;
        return true;
    };
    m["--logo"] = [o](const std::string & text) {
        o->logo_ = text;
        return !text.empty();
    };
    m["--transcript"] = [o](const std::string & text) {
        o->transcript_ = text;
        return !text.empty();
    };
    return m;
}

}  // namespace

bool parseOptions(int argc, char ** argv, ServerOptions * options, std::ostream & err)
{
    // The setters write straight into *options, so a repeated option overwrites the earlier value
    // and the last one wins.
    std::map<std::string, Setter> setters = valueOptions(options);
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            // Only sets a flag and goes on, so a bad option further along still makes the call
            // fail.
            options->help_ = true;
            continue;
        }
        if (name == "--version") {
            options->version_ = true;
            continue;
        }
        if (name == "--synch") {
            options->synch_ = true;
            continue;
        }
        if (name == "--no-mult-default-type") {
            options->mult_default_type_ = false;
            continue;
        }
        auto it = setters.find(name);
        if (it == setters.end()) {
            err << "practice_server: unknown option [" << name << "]\n";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, even if it starts with
        // dashes; only a missing one is refused here.
        if (i + 1 >= argc) {
            err << "practice_server: option [" << name << "] needs a value\n";
            return false;
        }
        if (!it->second(argv[i + 1])) {
            err << "practice_server: bad value [" << argv[i + 1] << "] for option [" << name
                << "]\n";
            return false;
        }
        // Skips the value just used; the loop's own increment then moves past it to the next
        // option.
        ++i;
    }
    // Server 19 limits the default type like the others.
    if (options->server_version_ >= 19) {
        // Applied after the loop so that the order of the options does not matter. As the version
        // defaults to 19, a run without options ends with false here although the field starts as
        // true; --server-version 18 keeps it true unless --no-mult-default-type is given.
        options->mult_default_type_ = false;
    }
    return true;
}

void printUsage(std::ostream & os)
{
    // The defaults quoted in this text repeat the initialisers of ServerOptions and the version
    // rule in parseOptions, and nothing ties them together, so a change there has to be made here
    // too.
    os << "Usage: practice_server [options]\n"
          "  --version              print the version and stop\n"
          "  --port N               UDP port on 127.0.0.1 (default 6002; 0: ephemeral, printed)\n"
          "  --seed N               seed of the player types and of the match (default 1)\n"
          "  --cycle-msec N         cycle length in normal mode, ms; the announced steps follow (default 100)\n"
          "  --cycles N             length of the match in cycles (default 6000)\n"
          "  --kick-off-wait N      stopped views before each kick-off (default 50)\n"
          "  --synch                synchronous mode: a cycle ends when (done) answers (think)\n"
          "  --think-timeout-msec N longest wait for (done) (default 2000)\n"
          "  --connect-wait N       seconds to wait for the coach (default 30)\n"
          "  --linger N             seconds to wait for (bye) at the end (default 10)\n"
          "  --side l|r             side of the coach's team (default l)\n"
          "  --opponent NAME        opponent team name (default TeamB)\n"
          "  --freeform-wait N      cycles of play before a freeform window (default 600)\n"
          "  --pt-max N             players of one type per team (default 1)\n"
          "  --subs-max N           substitutions after kick-off (default 3)\n"
          "  --server-version N     match server version it plays (default 19; 18 and below\n"
          "                         allow any number of players of the default type)\n"
          "  --no-mult-default-type the default type is limited like the others\n"
          "  --logo FILE            XPM file the coach's logo tiles are compared with\n"
          "  --transcript FILE      transcript path (default practice_server.transcript)\n"
          "  --silent-after N       send nothing after cycle N\n"
          "  --garbage-every N      send a datagram of random bytes every N cycles\n"
          "  --malformed-every N    send a malformed message every N cycles\n"
          "  --truncate-every N     cut every Nth view short\n";
}

}  // namespace practice
