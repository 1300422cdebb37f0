// Infers the heterogeneous player type of opponents from their motion in
// consecutive global views. The server announces that an opponent was
// substituted but not his new type; for every such opponent the analyser
// keeps one flag per candidate type and eliminates the types that cannot
// explain what was seen (a ball kicked from farther away than the type's
// kickable area, a velocity that the type's decay cannot produce). When one
// candidate is left it is the opponent's type; when none is left the
// analysis of that opponent starts over.
//
// Nothing is inferred from a single view, across a missed view, or when
// something other than the player's own action may explain the motion: the
// referee moving players, a collision, a tackle, a turn.
#ifndef TULK_COACH_PLAYER_TYPE_ANALYZER_H
#define TULK_COACH_PLAYER_TYPE_ANALYZER_H

#include <tulk/coach/global_object.h>
#include <tulk/game_time.h>
#include <tulk/geom/vector_2d.h>
#include <tulk/types.h>

#include <array>
#include <cstddef>
#include <vector>

namespace tulk {

class GlobalWorldModel;

class PlayerTypeAnalyzer {
public:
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

        Data();
        void setDefaultType();
        void setUnknownType();
    };

    // Type ids at or beyond this are never tracked. The simulator's own
    // records keep the number of types in 16 bits; a larger count from the
    // network is damage and must not make every record grow without bound.
    static constexpr int MAX_TYPES = 32767;

    // The number of type ids tracked: the server's count of player types,
    // at most MAX_TYPES.
    static size_t typeCount();

    explicit PlayerTypeAnalyzer(const GlobalWorldModel & world);
    PlayerTypeAnalyzer(const PlayerTypeAnalyzer &) = delete;
    PlayerTypeAnalyzer & operator=(const PlayerTypeAnalyzer &) = delete;

    const GameTime & updatedTime() const { return M_updated_time; }

    // Runs once per global view, after the world model took it over.
    void update();
    // Starts the analysis of the opponent with this uniform number over.
    void reset(int unum);
    // The type found for an opponent: 0 while he was never substituted, -1
    // while unknown.
    int heteroID(int unum) const;
    // What is remembered about each opponent, index = uniform number - 1.
    const std::array<Data, 11> & opponentData() const { return M_opponent_data; }

private:
    void updateLastData();
    void analyze();
    void checkTurn();
    void checkReferee();
    void checkCollisions();
    void checkKick();
    void checkPlayerDecay();
    void conclude();
    template <typename F>
    void forEachSeen(F f);
    template <typename F>
    void forEachRecord(F f);
    bool allSeenBefore() const;

    // The single opponent that can have kicked the ball, or -1.
    int findKicker();
    bool ballMayHaveHitSomething() const;
    double maxKickableArea2();

    const GlobalWorldModel & M_world;
    GameTime M_updated_time;
    PlayMode M_playmode;
    GlobalBallObject M_prev_ball;
    std::array<Data, 11> M_teammate_data;
    std::array<Data, 11> M_opponent_data;

    // The largest squared kickable area of the known types, refreshed when
    // the number of known types changes.
    double M_max_kickable_area2;
    size_t M_known_type_count;
};

}  // namespace tulk

#endif
