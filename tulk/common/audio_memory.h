// What the coach has most recently heard from its own players.
//
// One list per kind of information, each with the game time at which it was
// heard. Reports of one kind heard at the same time accumulate in arrival
// order; the first report at a new time replaces the whole list. The
// say-message parsers fill the memory through the setters; the world model
// and the strategy read it through the const accessors and compare the time
// stamps with the current time to know whether a list is fresh.
#ifndef TULK_COMMON_AUDIO_MEMORY_H
#define TULK_COMMON_AUDIO_MEMORY_H

#include <tulk/game_time.h>
#include <tulk/geom/angle_deg.h>
#include <tulk/geom/vector_2d.h>

#include <string>
#include <vector>

namespace tulk {

// Holds spoken reports as small value records, in one vector per kind with one time stamp beside
// it. Data goes in through the virtual setters and comes out through const references to the same
// members. No call empties a list, so an old report stays readable until a newer one of its kind
// arrives; a reader that skips the time stamp would act on stale information.
class AudioMemory {
public:
    // In every record, sender_ is the uniform number of the player of our
    // side who spoke.
    struct Ball {
        int sender_;
        Vector2D pos_;
        Vector2D vel_;
        Ball(int sender, const Vector2D & pos, const Vector2D & vel)
            : sender_(sender), pos_(pos), vel_(vel)
        {
        }
    };

    // The speaker and the receiver are both plain ints, so swapping them in the constructor call
    // would compile without complaint; the speaker comes first, as in the other records.
    struct Pass {
        int sender_;
        int receiver_;
        Vector2D receive_pos_;
        Pass(int sender, int receiver, const Vector2D & receive_pos)
            : sender_(sender), receiver_(receiver), receive_pos_(receive_pos)
        {
        }
    };

    // Has the same layout as OppIntercept but is a separate type, so a teammate's record cannot be
    // pushed into the opponents' list by mistake.
    struct OurIntercept {
        int sender_;
        int interceptor_;  // teammate's uniform number
        int cycle_;
        OurIntercept(int sender, int interceptor, int cycle)
            : sender_(sender), interceptor_(interceptor), cycle_(cycle)
        {
        }
    };

    struct OppIntercept {
        int sender_;
        // Counts from 1 within the opposing side, unlike the interceptor argument of setIntercept.
        // By the numbering stated there, a reported 15 means opponent 15 - 11 = 4, so 4 belongs
        // here and not 15.
        int interceptor_;  // opponent's uniform number
        int cycle_;
        OppIntercept(int sender, int interceptor, int cycle)
            : sender_(sender), interceptor_(interceptor), cycle_(cycle)
        {
        }
    };

    // The opponent goalie.
    struct Goalie {
        int sender_;
        Vector2D pos_;
        AngleDeg body_;
        Goalie(int sender, const Vector2D & pos, const AngleDeg & body)
            : sender_(sender), pos_(pos), body_(body)
        {
        }
    };

    struct Player {
        int sender_;
        // The player being described, who need not be the speaker: number 7 can report on number
        // 10, giving sender_ 7 and unum_ 10.
        int unum_;
        Vector2D pos_;
        AngleDeg body_;
        Player(int sender, int unum, const Vector2D & pos, const AngleDeg & body)
            : sender_(sender), unum_(unum), pos_(pos), body_(body)
        {
        }
    };

    // One coordinate is enough because the line runs straight across the pitch. DefenseLine looks
    // the same but is a distinct type, which keeps the two kinds from being mixed.
    struct OffsideLine {
        int sender_;
        double x_;
        OffsideLine(int sender, double x) : sender_(sender), x_(x) {}
    };

    struct DefenseLine {
        int sender_;
        double x_;
        DefenseLine(int sender, double x) : sender_(sender), x_(x) {}
    };

    // Carries no data besides the speaker; its presence in a fresh list is the whole message. The
    // constructor is explicit so that a bare int does not silently turn into a request.
    struct WaitRequest {
        int sender_;
        explicit WaitRequest(int sender) : sender_(sender) {}
    };

    struct PassRequest {
        int sender_;
        Vector2D pos_;
        PassRequest(int sender, const Vector2D & pos) : sender_(sender), pos_(pos) {}
    };

    // Stamina as a ratio of the maximum, 0 to 1.
    struct Stamina {
        int sender_;
        double rate_;
        Stamina(int sender, double rate) : sender_(sender), rate_(rate) {}
    };

    struct Recovery {
        int sender_;
        double rate_;
        Recovery(int sender, double rate) : sender_(sender), rate_(rate) {}
    };

    struct Dribble {
        int sender_;
        Vector2D target_;
        int queue_count_;
        Dribble(int sender, const Vector2D & target, int queue_count)
            : sender_(sender), target_(target), queue_count_(queue_count)
        {
        }
    };

    struct FreeMessage {
        int sender_;
        // Owns its characters, so the text outlives the message buffer it was cut from.
        // FreeMessageParser passes exactly N characters without the header: from the item "3abc"
        // it hands over "abc".
        std::string message_;
        FreeMessage(int sender, const std::string & message) : sender_(sender), message_(message) {}
    };

    AudioMemory();
    // Virtual, like the setters, so that a derived memory can stand behind a pointer to this class
    // and still be destroyed correctly through it.
    virtual ~AudioMemory();

    // The accessors return references to the live members, not snapshots. A later setter call can
    // change the list under the reader and invalidate its iterators, so copy whatever must survive
    // the next report. A list may also be empty, so test for that before taking an element.
    const std::vector<Ball> & ball() const { return M_ball; }
    // Also a live reference: to detect a new report by comparing with an earlier stamp, keep a
    // copy of the GameTime, since a stored reference would show the new value on both sides.
    const GameTime & ballTime() const { return M_ball_time; }
    const std::vector<Pass> & pass() const { return M_pass; }
    const GameTime & passTime() const { return M_pass_time; }
    // Teammates' and opponents' interceptions have separate lists and stamps although one setter
    // takes both, so check the stamp that belongs to the list being read.
    const std::vector<OurIntercept> & ourIntercept() const { return M_our_intercept; }
    const GameTime & ourInterceptTime() const { return M_our_intercept_time; }
    const std::vector<OppIntercept> & oppIntercept() const { return M_opp_intercept; }
    const GameTime & oppInterceptTime() const { return M_opp_intercept_time; }
    const std::vector<Goalie> & goalie() const { return M_goalie; }
    const GameTime & goalieTime() const { return M_goalie_time; }
    const std::vector<Player> & player() const { return M_player; }
    const GameTime & playerTime() const { return M_player_time; }
    const std::vector<OffsideLine> & offsideLine() const { return M_offside_line; }
    const GameTime & offsideLineTime() const { return M_offside_line_time; }
    const std::vector<DefenseLine> & defenseLine() const { return M_defense_line; }
    const GameTime & defenseLineTime() const { return M_defense_line_time; }
    const std::vector<WaitRequest> & waitRequest() const { return M_wait_request; }
    const GameTime & waitRequestTime() const { return M_wait_request_time; }
    const std::vector<PassRequest> & passRequest() const { return M_pass_request; }
    const GameTime & passRequestTime() const { return M_pass_request_time; }
    const std::vector<Stamina> & stamina() const { return M_stamina; }
    const GameTime & staminaTime() const { return M_stamina_time; }
    const std::vector<Recovery> & recovery() const { return M_recovery; }
    const GameTime & recoveryTime() const { return M_recovery_time; }
    const std::vector<Dribble> & dribble() const { return M_dribble; }
    const GameTime & dribbleTime() const { return M_dribble_time; }
    const std::vector<FreeMessage> & freeMessage() const { return M_free_message; }
    const GameTime & freeMessageTime() const { return M_free_message_time; }

    // Reports heard in the same cycle must be given the same current, because that value decides
    // between appending and replacing. If players 3 and 8 report the ball at cycle 100, the list
    // holds two entries; a report from player 5 at cycle 101 leaves only that one.
    virtual void setBall(int sender, const Vector2D & pos, const Vector2D & vel,
                         const GameTime & current);
    virtual void setPass(int sender, int receiver, const Vector2D & pos, const GameTime & current);
    // Interceptors 1 to 11 are teammates, 12 to 22 opponents 1 to 11.
    virtual void setIntercept(int sender, int interceptor, int cycle, const GameTime & current);
    virtual void setOpponentGoalie(int sender, const Vector2D & pos, const AngleDeg & body,
                                   const GameTime & current);
    virtual void setPlayer(int sender, int unum, const Vector2D & pos, const AngleDeg & body,
                           const GameTime & current);
    virtual void setOffsideLine(int sender, const double & x, const GameTime & current);
    virtual void setDefenseLine(int sender, const double & x, const GameTime & current);
    virtual void setWaitRequest(int sender, const GameTime & current);
    virtual void setPassRequest(int sender, const Vector2D & pos, const GameTime & current);
    virtual void setStamina(int sender, const double & rate, const GameTime & current);
    virtual void setRecovery(int sender, const double & rate, const GameTime & current);
    virtual void setDribbleTarget(int sender, const Vector2D & target, int queue_count,
                                  const GameTime & current);
    virtual void setFreeMessage(int sender, const std::string & message, const GameTime & current);

private:
    // Parsers hold this object through a shared pointer and write into it. A copy would stop
    // receiving their reports unnoticed, so copying is ruled out.
    AudioMemory(const AudioMemory &) = delete;
    AudioMemory & operator=(const AudioMemory &) = delete;

    // Each list is followed by its stamp, and the two must change together. The records carry no
    // time of their own, so the stamp speaks for every entry in its list. A new kind of
    // information needs a record type, a list, a stamp, two accessors and a setter.
    std::vector<Ball> M_ball;
    GameTime M_ball_time;
    std::vector<Pass> M_pass;
    GameTime M_pass_time;
    std::vector<OurIntercept> M_our_intercept;
    GameTime M_our_intercept_time;
    std::vector<OppIntercept> M_opp_intercept;
    GameTime M_opp_intercept_time;
    std::vector<Goalie> M_goalie;
    GameTime M_goalie_time;
    std::vector<Player> M_player;
    GameTime M_player_time;
    std::vector<OffsideLine> M_offside_line;
    GameTime M_offside_line_time;
    std::vector<DefenseLine> M_defense_line;
    GameTime M_defense_line_time;
    std::vector<WaitRequest> M_wait_request;
    GameTime M_wait_request_time;
    std::vector<PassRequest> M_pass_request;
    GameTime M_pass_request_time;
    std::vector<Stamina> M_stamina;
    GameTime M_stamina_time;
    std::vector<Recovery> M_recovery;
    GameTime M_recovery_time;
    std::vector<Dribble> M_dribble;
    GameTime M_dribble_time;
    std::vector<FreeMessage> M_free_message;
    GameTime M_free_message_time;
};

}  // namespace tulk

#endif
