// Infers the heterogeneous player type of opponents from their motion in
// consecutive global views. The server announces that an opponent was
// substituted but not his new type; for every such opponent the analyser
// keeps one flag per candidate type and eliminates the types that cannot
// explain what was seen. When one candidate is left it is the opponent's
// type; when none is left the analysis of that opponent starts over.
//
// A type is eliminated only by motion it cannot produce under the server's
// noise and its printing of six significant digits:
// - a player moves by his velocity before it decays, so the velocity a view
//   shows is his last step times his type's decay, free of noise;
// - the velocity of a player who turned (and so did not dash) only decayed
//   from the previous view's, up to the server's noise;
// - the ball was kicked from no farther than the kicker's kickable area
//   (newer protocols flag every player who tried to kick);
// - no more opponents have one type than the server's pt_max allows.
// Nothing is inferred from a single view, across a missed view, or when
// something other than the player's own action may explain the motion: the
// referee moving players, a collision, a tackle, a goalkeeper's move.
//
// The owner hands every view in and takes the findings back; the analyser
// keeps no reference to it.
#ifndef TULK_COACH_PLAYER_TYPE_ANALYZER_H
#define TULK_COACH_PLAYER_TYPE_ANALYZER_H

#include <tulk/coach/global_object.h>
#include <tulk/game_time.h>
#include <tulk/geom/vector_2d.h>
#include <tulk/types.h>
#include <tulk/util/game_mode.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tulk {

class PlayerType;

class PlayerTypeAnalyzer {
public:
    typedef std::vector<const GlobalPlayerObject *> PlayerPtrCont;

    // What the analyser is given of one global view: the time and play mode
    // it was taken in, the coach's side and team name (for the report
    // lines), the ball, and the players of both teams.
    struct Observation {
        const GameTime & time;
        const GameMode & mode;
        SideID our_side;
        const std::string & our_team_name;
        const GlobalBallObject & ball;
        const PlayerPtrCont & teammates;
        const PlayerPtrCont & opponents;
    };

    // The type of every opponent, index = uniform number - 1: 0 while he
    // was never substituted, -1 while unknown.
    typedef std::array<int, 11> Types;

    // What is remembered about one player from the previous view.
    struct Data {
        bool turned_;
        bool maybe_referee_;
        bool maybe_collide_;
        bool maybe_kick_;
        Vector2D pos_;
        Vector2D vel_;
        double body_;                     // -360 until first observed
        std::vector<int> invalid_flags_;  // nonzero: that type is eliminated
        int type_;                        // -1 while under analysis
        bool seen_;                       // pos_, vel_, body_ are of the previous view
        bool announced_;                  // substituted since the analyser started

        Data();
        void setDefaultType();
        void setUnknownType();
    };

    // The types the PlayerTypeSet knows, by id.
    typedef std::vector<std::pair<size_t, const PlayerType *>> KnownTypes;

    // Type ids at or beyond this are never tracked. The simulator's own
    // records keep the number of types in 16 bits; a larger count from the
    // network is damage and must not make every record grow without bound.
    static constexpr int MAX_TYPES = 32767;

    // The number of type ids tracked: the server's count of player types,
    // at most MAX_TYPES.
    static size_t typeCount();

    PlayerTypeAnalyzer();
    PlayerTypeAnalyzer(const PlayerTypeAnalyzer &) = delete;
    PlayerTypeAnalyzer & operator=(const PlayerTypeAnalyzer &) = delete;

    const GameTime & updatedTime() const { return M_updated_time; }

    // Runs once per global view; a second call for the same time changes
    // nothing. Returns the type of every opponent.
    Types update(const Observation & view);
    // Starts the analysis of the opponent with this uniform number over.
    void reset(int unum);
    // The type found for an opponent: 0 while he was never substituted, -1
    // while unknown.
    int heteroID(int unum) const;
    // What is remembered about each opponent, index = uniform number - 1.
    const std::array<Data, 11> & opponentData() const { return M_opponent_data; }

private:
    void updateLastData(const Observation & view);
    void analyze(const Observation & view);
    // Marks the players of team who turned since the previous view: they
    // did not dash.
    static void checkTurn(const PlayerPtrCont & team, std::array<Data, 11> & records);
    void checkReferee(const Observation & view);
    void checkCollisions(const Observation & view);
    void checkKick(const Observation & view);
    void checkPlayerDecay(const Observation & view);
    void checkStepDecay(const Observation & view);
    void checkUsedTypes();
    void conclude(const Observation & view);
    template <typename F>
    static void forEachOf(const PlayerPtrCont & team, std::array<Data, 11> & records, F f);
    template <typename F>
    void forEachSeen(const Observation & view, F f);
    template <typename F>
    void forEachRecord(F f);
    bool allSeenBefore(const Observation & view) const;
    // Whether the type of any opponent is unknown.
    bool anyUnderAnalysis() const;
    Types types() const;

    // The single opponent that can have kicked the ball, or -1.
    int findKicker(const Observation & view);
    int flaggedKicker(const Observation & view) const;
    int nearestKicker(const Observation & view);
    bool ballMayHaveHitSomething(const Observation & view) const;
    // Brings the known types up to the PlayerTypeSet's.
    void refreshKnownTypes();

    GameTime M_updated_time;
    PlayMode M_playmode;
    GlobalBallObject M_prev_ball;
    std::array<Data, 11> M_teammate_data;
    std::array<Data, 11> M_opponent_data;
    // The number of flags every record has, or FLAGS_UNEVEN after a reset
    // gave one record the number of types tracked then.
    static constexpr size_t FLAGS_UNEVEN = static_cast<size_t>(-1);
    size_t M_flag_count;

    // The types the PlayerTypeSet knows, by id, and the largest squared
    // kickable area among them, refreshed when the number of known types
    // changes. The set never drops a type, so the pointers stay valid.
    KnownTypes M_known_types;
    double M_max_kickable_area2;
    size_t M_known_type_count;
    // The number of substituted opponents found to have each type.
    std::vector<int> M_type_users;
};

}  // namespace tulk

#endif
