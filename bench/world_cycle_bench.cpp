// One cycle of the coach's view of the match: parse a version-7 see_global
// message with 22 players, merge it into the world model and run the
// opponent type analyser over 18 player types. The two views alternate
// those a real server sent in consecutive cycles, so players move, turn and
// get tested.
#include <tulk/coach/global_visual_sensor.h>
#include <tulk/coach/global_world_model.h>
#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>

#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

using namespace tulk;

namespace {

// Everything after the cycle number of two consecutive real views.
const char * const VIEWS[2] = {
    " ((g r) 52.5 0) ((g l) -52.5 0) ((b) -28.5593 34 0 0)"
    " ((p \"TeamA\" 1 goalie) -49.3214 1.59858 -0.0194682 -0.000988342 -178 0)"
    " ((p \"TeamA\" 2) -22.4279 -13.3796 -0.0908918 -0.0667282 -139 0)"
    " ((p \"TeamA\" 3) -22.9946 21.7628 -0.127756 0.304136 113 0)"
    " ((p \"TeamA\" 4) -24.0095 25.7174 0 0 122 0)"
    " ((p \"TeamA\" 5) -25.34 25.1153 0 0 106 0)"
    " ((p \"TeamA\" 6) -20.2012 19.91 -0.00591592 0.00952815 133 0)"
    " ((p \"TeamA\" 7) -25.9494 11.978 -0.00920981 0.127561 93 0)"
    " ((p \"TeamA\" 8) -19.8561 16.9117 -0.107711 0.233953 116 0)"
    " ((p \"TeamA\" 9) -23.2681 26.1702 0 0 134 0)"
    " ((p \"TeamA\" 10) 8.04806 -12.5095 -0.0409199 0.0569521 122 0)"
    " ((p \"TeamA\" 11) 1.99901 -1.36216 -0.152894 0.130895 137 0)"
    " ((p \"TeamB\" 1 goalie) 50.4975 0.694336 -0.0371074 -0.0055442 -171 0)"
    " ((p \"TeamB\" 2) 28.765 24.9116 -0.00193592 -0.00348747 -123 0)"
    " ((p \"TeamB\" 3) 39.3419 4.33046 -0.0119815 0.1573 96 0)"
    " ((p \"TeamB\" 4) 30.7284 -13.1826 -0.150513 -0.207216 -131 0)"
    " ((p \"TeamB\" 5) 35.5908 -26.4253 0.151875 0.0833355 28 0)"
    " ((p \"TeamB\" 6) -3.69042 22.0912 -0.104003 0.0521471 154 0)"
    " ((p \"TeamB\" 7) 26.6494 13.1553 -0.00251089 -0.0069837 -103 0)"
    " ((p \"TeamB\" 8) 31.8534 -1.90689 0.0793103 0.232785 73 0)"
    " ((p \"TeamB\" 9) 19.5254 -19.1779 0.00307765 -0.0279666 -78 0)"
    " ((p \"TeamB\" 10) -26.6132 28.2317 -0.148464 0.282843 116 0)"
    " ((p \"TeamB\" 11) -28.8625 33.0755 0.00585743 0.0439456 78 0))",

    " ((g r) 52.5 0) ((g l) -52.5 0) ((b) -29.4335 34 0 0)"
    " ((p \"TeamA\" 1 goalie) -49.3412 1.59849 -0.00793147 -3.61394e-05 -178 0)"
    " ((p \"TeamA\" 2) -22.6774 -13.6096 -0.0904831 -0.0834036 -139 0)"
    " ((p \"TeamA\" 3) -23.2465 22.4007 -0.121629 0.307982 113 0)"
    " ((p \"TeamA\" 4) -24.5272 26.3312 0.0149142 -0.0202631 122 0)"
    " ((p \"TeamA\" 5) -25.5957 25.817 0.00626408 -0.0232222 106 0)"
    " ((p \"TeamA\" 6) -20.2069 19.9197 -0.00184468 0.00317101 133 0)"
    " ((p \"TeamA\" 7) -25.9558 12.1148 -0.00275872 0.059103 93 0)"
    " ((p \"TeamA\" 8) -19.9659 17.1447 -0.0432384 0.0917701 113 0)"
    " ((p \"TeamA\" 9) -23.2681 26.1702 0 0 125 0)"
    " ((p \"TeamA\" 10) 8.00133 -12.4545 -0.0193087 0.0227013 124 0)"
    " ((p \"TeamA\" 11) 1.58118 -1.00421 -0.16993 0.145577 137 0)"
    " ((p \"TeamB\" 1 goalie) 50.4601 0.687502 -0.014971 -0.0027336 -171 0)"
    " ((p \"TeamB\" 2) 28.5218 24.5211 -0.100469 -0.161378 -123 0)"
    " ((p \"TeamB\" 3) 39.3278 4.49007 -0.00607834 0.0687048 90 0)"
    " ((p \"TeamB\" 4) 30.2318 -13.6925 -0.180102 -0.184931 -131 0)"
    " ((p \"TeamB\" 5) 36.0654 -26.1423 0.15587 0.0929292 28 0)"
    " ((p \"TeamB\" 6) -3.79346 22.1431 -0.0405421 0.0204277 150 0)"
    " ((p \"TeamB\" 7) 26.6471 13.1479 -0.00100986 -0.00331569 56 0)"
    " ((p \"TeamB\" 8) 32.0021 -1.41687 0.0718003 0.236577 73 0)"
    " ((p \"TeamB\" 9) 19.5287 -19.2065 0.0013565 -0.0119584 -58 0)"
    " ((p \"TeamB\" 10) -25.2445 25.3305 -0 -0 116 0)"
    " ((p \"TeamB\" 11) -24.0733 25.9389 -0 -0 78 0))",
};

// 18 heterogeneous types with decays from 0.32 to 0.49.
void loadPlayerTypes()
{
    if (PlayerTypeSet::i().playerTypeMap().size() == 18) {
        return;
    }
    PlayerParam::instance().parse("(player_param (player_types 18))", 9.4);
    PlayerTypeSet::instance().resetDefaultType(ServerParam::i());
    for (int id = 1; id < 18; ++id) {
        PlayerTypeSet::instance().insert(PlayerType(ServerParam::i(), id, 1.05, 45.0,
                                                    0.32 + 0.01 * id, 5.0, 0.006, 0.3,
                                                    0.6 + 0.01 * id, 0.1, 50.0, 0.9, 0.5));
    }
}

void BM_WorldCycle(benchmark::State & state)
{
    loadPlayerTypes();
    GlobalVisualSensor sensor;
    GlobalWorldModel world;
    world.init(LEFT);
    GameMode play_on;
    play_on.update("play_on", GameTime(0, 0));
    world.updatePlayMode(play_on, GameTime(0, 0));
    // Opponents substituted with undisclosed types stay under analysis.
    for (int unum = 2; unum <= 11; ++unum) {
        world.setPlayerType(RIGHT, unum, -1);
    }

    // The two views alternate back and forth, which no type explains: the
    // analyser restarts often. Its report lines are not part of the cost.
    std::streambuf * out = std::cout.rdbuf(nullptr);

    std::string msg;
    msg.reserve(2048);
    long cycle = 0;
    for (auto _ : state) {
        msg.assign("(see_global ");
        msg += std::to_string(cycle);
        msg += VIEWS[cycle % 2];
        const GameTime now(cycle, 0);
        sensor.parse(msg.c_str(), 9.4, now);
        world.updateAfterSeeGlobal(sensor, now);
        benchmark::DoNotOptimize(world.heteroID(RIGHT, 5));
        ++cycle;
    }
    std::cout.rdbuf(out);
    std::cout.clear();
}

}  // namespace

BENCHMARK(BM_WorldCycle)->Repetitions(9)->DisplayAggregatesOnly(true);
