/*
 * Replays the records in file order: what the coach sent supplies only the protocol version, and
 * what the server sent sets the parameters, the side, the clock and the play mode. Each global
 * view advances the clock and updates the world model, after which follow() compares the types
 * found with the transcript's true ones. The order matters, because the version and the server
 * parameters are passed on when later messages are parsed.
 */
#include "replay.h"

#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>

#include <cstdio>
#include <iostream>

namespace replay {

Replay::Replay(const Transcript & transcript)
    : M_transcript(transcript), M_version(3.0), M_time(-1, 0), M_view_cycle(-1), M_playon(0)
{
}

void Replay::run(std::ostream & log)
{
    // Standard output is diverted for the length of the loop, so that what the world model prints
    // there lands in log; the old buffer is put back afterwards.
    std::streambuf * const out = std::cout.rdbuf(log.rdbuf());
    for (const Record & r : M_transcript.records) {
        if (r.from_server) {
            received(r.text);
        } else {
            sent(r.text);
        }
    }
    std::cout.rdbuf(out);
}

void Replay::sent(const std::string & text)
{
    double version = 0.0;
    // The team name is skipped by %*s and not counted, so a full match returns 1. Any other
    // command leaves the version unchanged.
    if (std::sscanf(text.c_str(), "(init %*s (version %lf))", &version) == 1) {
        M_version = version;
    }
}

void Replay::received(const std::string & text)
{
    using namespace tulk;
    const char * msg = text.c_str();
    if (startsWith(text, "(see_global ")) {
        seeGlobal(text);
    } else if (startsWith(text, "(hear ")) {
        referee(text);
    } else if (startsWith(text, "(change_player_type ")) {
        changePlayerType(text);
    } else if (startsWith(text, "(server_param ")) {
        ServerParam::instance().parse(msg, M_version);
        PlayerTypeSet::instance().resetDefaultType(ServerParam::i());
    } else if (startsWith(text, "(player_param ")) {
        PlayerParam::instance().parse(msg, M_version);
    } else if (startsWith(text, "(player_type ")) {
        PlayerTypeSet::instance().insert(PlayerType(ServerParam::i(), msg, M_version));
    } else if (startsWith(text, "(init l ok)") || startsWith(text, "(init r ok)")) {
        M_world.init(text[6] == 'l' ? LEFT : RIGHT);
    }
}

// A view of the same cycle as the last view is the next step of a stopped
// clock.
void Replay::seeGlobal(const std::string & text)
{
    long cycle = 0;
    if (std::sscanf(text.c_str(), "(see_global %ld", &cycle) != 1) {
        return;
    }
    const bool stopped = cycle == M_view_cycle;
    M_view_cycle = cycle;
    // Views of cycles 100, 100, 100, 101 get the stopped counts 0, 1, 2, 0.
    M_time.assign(cycle, stopped ? M_time.stopped() + 1 : 0);
    if (!stopped && M_mode.type() == tulk::GameMode::PlayOn) {
        ++M_playon;
    }
    M_sensor.parse(text.c_str(), M_version, M_time);
    M_world.updateAfterSeeGlobal(M_sensor, M_time);
    follow();
}

void Replay::referee(const std::string & text)
{
    long cycle = 0;
    char mode[128];
    // The width 127 leaves room for the terminating null. A message from another sender fails at
    // the word "referee" and yields only one item.
    if (std::sscanf(text.c_str(), "(hear %ld referee %127[^)]", &cycle, mode) != 2) {
        return;
    }
    // Within the same cycle the time is left alone, since assigning it would reset the stopped
    // count.
    if (cycle != M_time.cycle()) {
        M_time.assign(cycle, 0);
    }
    if (M_mode.update(mode, M_time)) {
        M_world.updatePlayMode(M_mode, M_time);
    }
}

void Replay::changePlayerType(const std::string & text)
{
    int unum = 0;
    int type = 0;
    const char * msg = text.c_str();
    // Two numbers mean one of our players, one number an opponent. The longer form must be tried
    // first, because "(change_player_type 5 3)" also yields one item with the shorter pattern.
    if (std::sscanf(msg, "(change_player_type %d %d)", &unum, &type) == 2) {
        M_world.setPlayerType(M_world.ourSide(), unum, type);
    } else if (std::sscanf(msg, "(change_player_type %d)", &unum) == 1 && 1 <= unum && unum <= 11) {
        M_world.setPlayerType(M_world.theirSide(), unum, -1);
        Finding & f = M_findings[unum - 1];
        // A new substitution discards what was found about the player before; follow() sets the
        // goalie mark again from a later view.
        f = Finding();
        f.substituted = true;
    }
}

// Takes note of every new conclusion about a substituted opponent.
void Replay::follow()
{
    for (const tulk::GlobalPlayerObject * p : M_world.opponents()) {
        if (p->unum() >= 1 && p->unum() <= 11 && p->goalie()) {
            M_findings[p->unum() - 1].goalie = true;
        }
    }
    for (int unum = 1; unum <= 11; ++unum) {
        Finding & f = M_findings[unum - 1];
        const int id = M_world.heteroID(M_world.theirSide(), unum);
        // A conclusion that has not changed is passed over. A changed one is checked again, so
        // wrong can exceed 1, while cycle and playon keep the first conclusion's values.
        if (!f.substituted || id < 0 || id == f.found) {
            continue;
        }
        if (f.cycle < 0) {
            f.cycle = M_time.cycle();
            f.playon = M_playon;
        }
        f.found = id;
        if (id != M_transcript.trueType(!left(), unum, M_time.cycle())) {
            ++f.wrong;
        }
    }
}

}  // namespace replay
