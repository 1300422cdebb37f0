// The coach's picture of the match: its side, the team names, the current
// time and play mode, the ball and every player as the last global view
// showed them, and the heterogeneous player type of every player of both
// teams. The coach agent feeds it from the global views, the referee's
// play-mode words, the team-names reply and the player-type changes; the
// strategy and the coach actions read it. It owns the analyser that infers
// the opponents' types, hands it every view and takes its conclusions into
// the type tables, and
// it keeps the server's rules on when the coach may send free-form messages.
#ifndef TULK_COACH_GLOBAL_WORLD_MODEL_H
#define TULK_COACH_GLOBAL_WORLD_MODEL_H

#include <tulk/coach/global_object.h>
#include <tulk/coach/player_type_analyzer.h>
#include <tulk/game_time.h>
#include <tulk/types.h>
#include <tulk/util/game_mode.h>

#include <array>
#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tulk {

class AudioMemory;
class GlobalVisualSensor;

class GlobalWorldModel {
public:
    typedef std::vector<const GlobalPlayerObject *> PlayerPtrCont;

    GlobalWorldModel();
    GlobalWorldModel(const GlobalWorldModel &) = delete;
    GlobalWorldModel & operator=(const GlobalWorldModel &) = delete;

    void init(SideID our_side) { M_our_side = our_side; }
    void setAudioMemory(const std::shared_ptr<AudioMemory> & memory) { M_audio_memory = memory; }

    // The free-form allowance is renewed from the server parameters; the
    // count of messages sent is kept.
    void initFreeformCount();
    void incFreeformSendCount() { ++M_freeform_send_count; }
    bool canSendFreeform() const;

    void setTeamName(SideID side, const std::string & name);
    // type -1 marks an opponent substituted with a type the server does not
    // tell; his analysis starts over.
    void setPlayerType(SideID side, int unum, int type);
    // Moves the current time to the cycle of a message from the server.
    // While the server stops its cycle counter (before kick-off and after
    // some set plays), the cycle stands still and each global view
    // (by_see_global) counts one more stopped step.
    void updateTime(long cycle, bool by_see_global);
    // True when a message of cycle would move the current time on.
    bool timeMovesOn(long cycle, bool by_see_global) const;
    void updatePlayMode(const GameMode & mode, const GameTime & current);
    void updateAfterSeeGlobal(const GlobalVisualSensor & sensor, const GameTime & current);

    SideID ourSide() const { return M_our_side; }
    SideID theirSide() const { return M_our_side == LEFT ? RIGHT : LEFT; }
    const std::string & teamNameLeft() const { return M_team_name_left; }
    const std::string & teamNameRight() const { return M_team_name_right; }
    const std::string & ourTeamName() const;
    const std::string & theirTeamName() const;
    // The coach's current time: the one clock of the coach, moved by every
    // message that tells the server's time.
    const GameTime & time() const { return M_time; }
    // The time of the last global view taken in.
    const GameTime & seeTime() const { return M_see_time; }
    const GameMode & gameMode() const { return M_game_mode; }
    const GlobalBallObject & ball() const { return M_ball; }
    const std::list<GlobalPlayerObject> & players() const { return M_players; }
    const PlayerPtrCont & playersLeft() const { return M_players_left; }
    const PlayerPtrCont & playersRight() const { return M_players_right; }
    const PlayerPtrCont & teammates() const;
    const PlayerPtrCont & opponents() const;
    int playerTypeChangeCount(SideID side) const;
    const std::vector<int> & playerTypeUsedCount(SideID side) const;
    long lastPlayonStart() const { return M_last_playon_start; }
    int freeformAllowedCount() const { return M_freeform_allowed_count; }
    int freeformSendCount() const { return M_freeform_send_count; }
    const std::shared_ptr<AudioMemory> & audioMemory() const { return M_audio_memory; }

    // The stored type of a player, -1 when unknown or for bad arguments.
    int heteroID(SideID side, int unum) const;
    // What the opponent type analyser needs of the current view.
    PlayerTypeAnalyzer::Observation typeObservation() const;

    BallStatus getBallStatus() const;
    bool existKickablePlayer() const;
    // The player nearest to point, or null when nobody is within a squared
    // distance of 20000.
    const GlobalPlayerObject * getPlayerNearestTo(const Vector2D & point) const;

    std::ostream & print(std::ostream & os) const;

private:
    void updatePlayers(const std::vector<GlobalPlayerObject> & seen);
    // Lists the records of each team in the order of the records.
    void listTeams();
    void updateOpponentTypes(const PlayerTypeAnalyzer::Types & found);
    // The type tables are the owners of the players' types; each player
    // record shows the type of its side and number (-1 when unknown).
    int storedType(const GlobalPlayerObject & p) const;
    void copyTypesToPlayers();
    static void recountTypes(const std::array<int, 11> & types, std::vector<int> & counts);

    std::shared_ptr<AudioMemory> M_audio_memory;
    GameTime M_time;
    GameTime M_see_time;
    SideID M_our_side;
    std::string M_team_name_left;
    std::string M_team_name_right;
    GameMode M_game_mode;
    GlobalBallObject M_ball;
    std::list<GlobalPlayerObject> M_players;
    PlayerPtrCont M_players_left;
    PlayerPtrCont M_players_right;
    PlayerTypeAnalyzer M_player_type_analyzer;
    int M_change_count_left;
    int M_change_count_right;
    std::array<int, 11> M_player_types_left;
    std::array<int, 11> M_player_types_right;
    std::vector<int> M_player_type_used_count_left;
    std::vector<int> M_player_type_used_count_right;
    long M_last_playon_start;
    int M_freeform_allowed_count;
    int M_freeform_send_count;
};

}  // namespace tulk

#endif
