// Options of the practice server: where it listens, how fast and how long
// the match runs, the seed of the simulation, synchronous mode, the server
// version and limits it plays, the faults it injects, the logo it expects and
// where it writes its transcript. Read from the command line.
#ifndef PRACTICE_SERVER_OPTIONS_H
#define PRACTICE_SERVER_OPTIONS_H

#include <iosfwd>
#include <string>

namespace practice {

struct ServerOptions {
    int port_ = 6002;                  // UDP port on the loopback address; 0: ephemeral
    unsigned long seed_ = 1;           // seed of the player types and the match
    int cycle_msec_ = 100;             // length of one cycle in normal mode
    int match_cycles_ = 6000;          // length of the match (two halves)
    int kick_off_wait_ = 50;           // stopped views before each kick-off
    bool synch_ = false;               // synchronous mode: "(think)" and wait for "(done)"
    int think_timeout_msec_ = 2000;    // longest wait for "(done)"
    int connect_wait_sec_ = 30;        // longest wait for the coach's init
    int linger_sec_ = 10;              // longest wait for "(bye)" after the end or the silence
    std::string our_team_side_ = "l";  // side given to the coach
    std::string opponent_name_ = "TeamB";
    std::string transcript_ = "practice_server.transcript";
    int silent_after_ = -1;          // stop sending after this cycle; -1: never
    int garbage_every_ = 0;          // a datagram of random bytes every N cycles
    int malformed_every_ = 0;        // a malformed message every N cycles
    int truncate_every_ = 0;         // every Nth view cut short
    int freeform_wait_ = 600;        // the server's freeform_wait_period
    int pt_max_ = 1;                 // players of one type per team
    int subs_max_ = 3;               // substitutions after kick-off
    int server_version_ = 19;        // the match server it plays; 19 limits the default type
    bool mult_default_type_ = true;  // any number of players of the default type
    std::string logo_;               // XPM file the coach's logo tiles are compared with
    bool help_ = false;
    bool version_ = false;  // print the version and stop
};

// Reads the options; writes the problem to err and returns false on a bad
// option or value.
bool parseOptions(int argc, char ** argv, ServerOptions * options, std::ostream & err);

void printUsage(std::ostream & os);

}  // namespace practice

#endif
