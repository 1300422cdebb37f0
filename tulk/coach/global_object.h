// The ball and player records of the coach's global view. The global visual
// sensor fills fresh records from each see_global message; the world model
// keeps one remembered record per player on the field and merges every new
// observation into it, so that pointing and tackling can be counted over
// consecutive views. Newer protocol versions also flag, per player and view,
// a kick in that cycle, a foul charged and the card the player carries.
#ifndef TULK_COACH_GLOBAL_OBJECT_H
#define TULK_COACH_GLOBAL_OBJECT_H

#include <tulk/geom/angle_deg.h>
#include <tulk/geom/vector_2d.h>
#include <tulk/types.h>

#include <ostream>

namespace tulk {

class GlobalBallObject {
public:
    GlobalBallObject() : M_pos(0.0, 0.0), M_vel(0.0, 0.0) {}

    const Vector2D & pos() const { return M_pos; }
    const Vector2D & vel() const { return M_vel; }

    void setPos(double x, double y) { M_pos.assign(x, y); }
    void setVel(double vx, double vy) { M_vel.assign(vx, vy); }

private:
    Vector2D M_pos;
    Vector2D M_vel;
};

// The card a player carries, as the view's card flag gives it.
enum Card {
    NO_CARD,
    YELLOW_CARD,
    RED_CARD,
};

class GlobalPlayerObject {
public:
    GlobalPlayerObject()
        : M_side(NEUTRAL),
          M_unum(-1),
          M_goalie(false),
          M_type(-1),
          M_pos(Vector2D::INVALIDATED),
          M_vel(0.0, 0.0),
          M_body(0.0),
          M_face(0.0),
          M_pointto_cycle(0),
          M_pointto_angle(0.0),
          M_tackle_cycle(0),
          M_kick_cycle(0),
          M_foul_charged(false),
          M_card(NO_CARD)
    {
    }

    SideID side() const { return M_side; }
    int unum() const { return M_unum; }
    bool goalie() const { return M_goalie; }
    int type() const { return M_type; }
    const Vector2D & pos() const { return M_pos; }
    const Vector2D & vel() const { return M_vel; }
    const AngleDeg & body() const { return M_body; }
    const AngleDeg & face() const { return M_face; }
    int pointtoCycle() const { return M_pointto_cycle; }
    const AngleDeg & pointtoAngle() const { return M_pointto_angle; }
    int tackleCycle() const { return M_tackle_cycle; }
    bool isPointing() const { return M_pointto_cycle > 0; }
    bool isTackling() const { return M_tackle_cycle > 0; }
    // Consecutive views in which the player was flagged as kicking.
    int kickCycle() const { return M_kick_cycle; }
    bool isKicking() const { return M_kick_cycle > 0; }
    // Flagged as charged with a foul in the latest view.
    bool isFoulCharged() const { return M_foul_charged; }
    Card card() const { return M_card; }

    void setTeam(SideID side, int unum, bool goalie)
    {
        M_side = side;
        M_unum = unum;
        M_goalie = goalie;
    }
    void setPlayerType(int type) { M_type = type; }
    void setPos(double x, double y) { M_pos.assign(x, y); }
    void setVel(double vx, double vy) { M_vel.assign(vx, vy); }
    // The face is the body direction plus the neck angle.
    void setAngle(double body, double neck)
    {
        // Each angle is brought into range before the sum, which could
        // otherwise overflow to infinity for huge finite angles.
        M_body = AngleDeg(body);
        M_face = AngleDeg(M_body.degree() + AngleDeg::normalize_angle(neck));
    }
    // Pointing and tackling seen in the current message.
    void setArm(double dir);
    void setTackle() { M_tackle_cycle = 1; }
    void setKick() { M_kick_cycle = 1; }
    void setFoulCharged() { M_foul_charged = true; }
    void setCard(Card card) { M_card = card; }

    // Takes over a new observation of the same player: his side and number
    // are those of this record already and stay, and so does the remembered
    // player type; the pointing, tackling and kicking counts grow while the
    // player keeps at it and drop to 0 when he stops; the foul flag and the
    // card are those of the new observation.
    void update(const GlobalPlayerObject & seen)
    {
        M_goalie = seen.M_goalie;
        M_pos = seen.M_pos;
        M_vel = seen.M_vel;
        M_body = seen.M_body;
        M_face = seen.M_face;
        if (seen.isPointing()) {
            ++M_pointto_cycle;
            M_pointto_angle = seen.M_pointto_angle;
        } else {
            M_pointto_cycle = 0;
        }
        M_tackle_cycle = seen.isTackling() ? M_tackle_cycle + 1 : 0;
        M_kick_cycle = seen.isKicking() ? M_kick_cycle + 1 : 0;
        M_foul_charged = seen.M_foul_charged;
        M_card = seen.M_card;
    }

    std::ostream & print(std::ostream & os) const;

private:
    SideID M_side;
    int M_unum;
    bool M_goalie;
    int M_type;
    Vector2D M_pos;
    Vector2D M_vel;
    AngleDeg M_body;
    AngleDeg M_face;
    int M_pointto_cycle;
    AngleDeg M_pointto_angle;
    int M_tackle_cycle;
    int M_kick_cycle;
    bool M_foul_charged;
    Card M_card;
};

}  // namespace tulk

#endif
