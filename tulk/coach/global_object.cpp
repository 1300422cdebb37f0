#include <tulk/coach/global_object.h>

namespace tulk {

void GlobalPlayerObject::setArm(double dir)
{
    M_pointto_cycle = 1;
    M_pointto_angle = AngleDeg(dir);
}

void GlobalPlayerObject::update(const GlobalPlayerObject & seen)
{
    M_side = seen.M_side;
    M_unum = seen.M_unum;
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

std::ostream & GlobalPlayerObject::print(std::ostream & os) const
{
    os << "Player (" << (M_side == LEFT ? "l " : "r ") << M_unum << (M_goalie ? " g) " : ") ")
       << '(' << M_pos.x << ", " << M_pos.y << ") " << '(' << M_vel.x << ", " << M_vel.y << ") "
       << M_body.degree() << ' ' << M_face.degree();
    if (isPointing()) {
        os << " arm:cycle=" << M_pointto_cycle << "dir=" << M_pointto_angle.degree();
    }
    if (isTackling()) {
        os << " tackle=" << M_tackle_cycle;
    }
    if (isKicking()) {
        os << " kick=" << M_kick_cycle;
    }
    if (M_foul_charged) {
        os << " foul";
    }
    if (M_card != NO_CARD) {
        os << (M_card == YELLOW_CARD ? " yellow" : " red");
    }
    return os;
}

}  // namespace tulk
