// Plays a recorded match's server messages into the coach's world model, as
// the coach agent would hand them over, and follows what its opponent type
// analyser finds: for every opponent the server announced as substituted,
// the type determined, when, and after how many cycles of play on.
#ifndef TYPE_REPLAY_REPLAY_H
#define TYPE_REPLAY_REPLAY_H

#include "transcript.h"

#include <tulk/coach/global_visual_sensor.h>
#include <tulk/coach/global_world_model.h>
#include <tulk/game_time.h>
#include <tulk/util/game_mode.h>

#include <array>
#include <ostream>

namespace replay {

// What became of one opponent.
struct Finding {
    bool substituted = false;  // announced without a type
    bool goalie = false;
    int found = -1;    // the type determined last, -1 for none
    long cycle = -1;   // the cycle it was first determined
    long playon = -1;  // cycles of play on seen by then
    int wrong = 0;     // determinations that differed from the true type
};

class Replay {
public:
    explicit Replay(const Transcript & transcript);

    // Feeds every record; the analyser's own report lines go to log.
    void run(std::ostream & log);

    bool left() const { return M_world.ourSide() == tulk::LEFT; }
    const std::array<Finding, 11> & findings() const { return M_findings; }
    long playonCycles() const { return M_playon; }

private:
    void sent(const std::string & text);
    void received(const std::string & text);
    void seeGlobal(const std::string & text);
    void referee(const std::string & text);
    void changePlayerType(const std::string & text);
    void follow();

    const Transcript & M_transcript;
    double M_version;
    tulk::GameTime M_time;
    long M_view_cycle;
    tulk::GameMode M_mode;
    tulk::GlobalVisualSensor M_sensor;
    tulk::GlobalWorldModel M_world;
    std::array<Finding, 11> M_findings;
    long M_playon;
};

}  // namespace replay

#endif
