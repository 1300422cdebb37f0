// The coach that the program runs. On top of the coach agent it decodes its
// players' say messages, gives its own field players heterogeneous types once
// before kick-off (fastest types first, served in a fixed order of uniform
// numbers; players whose requests the server refuses are served again from
// what is left, before the kick-off), tells its players the opponents' types
// in one free-form message whenever a new one has been learnt, and uploads
// the tiles of its logo (read from the XPM file of its options at start-up)
// that the server has not yet acknowledged.
#ifndef SAMPLE_COACH_H
#define SAMPLE_COACH_H

#include <tulk/coach/coach_agent.h>
#include <tulk/common/team_graphic.h>

#include <utility>
#include <vector>

namespace tulk {
class PlayerType;
}

class SampleCoach : public tulk::CoachAgent {
public:
    SampleCoach();
    ~SampleCoach() override;

protected:
    bool initImpl(tulk::CmdLineParser & cmd_parser) override;
    void actionImpl() override;

    void handleSubstitutionOutcome(const tulk::SubstitutionTracker::Outcome & outcome) override;

    void doSubstitute();
    void doFirstSubstitute();
    // Asks types anew for the players whose requests were refused, each from
    // the pool's types not yet asked for him.
    void serveRefusedPlayers();
    // Picks the best remaining candidate, removes it from the list and
    // returns its id; -1 for an empty list.
    int getFastestType(std::vector<const tulk::PlayerType *> & candidates);
    void substituteTo(int unum, int type);
    void substituteTo(const std::vector<std::pair<int, int>> & types);
    void sayPlayerTypes();
    void sendTeamGraphic();
    // Reads the logo file of the options, if any; a file that cannot be used
    // is reported in one line and leaves the logo empty.
    void loadTeamGraphic();

private:
    // Removes one occurrence of the type from the pool; false if it is not there.
    bool takeAvailableType(int type);
    void reportUnavailable(int unum, int type) const;
    // Writes what was asked, refused and given, once every request has been
    // answered and nobody waits to be served again.
    void reportSubstitutions() const;
    void collectCandidates(std::vector<const tulk::PlayerType *> & candidates);

    bool M_first_substituted;
    std::vector<int> M_available_type_ids;
    // Players whose requests were refused, to be served again.
    std::vector<int> M_refused_unums;
    int M_announced_opponent_types[11];
    tulk::TeamGraphic M_team_graphic;
};

#endif
