/*
 * Marks a player as pointing and prints a player record on one line, adding arm, tackle, kick,
 * foul and card only when they are set.
 */
#include <tulk/coach/global_object.h>

namespace tulk {

void GlobalPlayerObject::setArm(double dir)
{
    // 1 stands for this view alone; update() counts on in the remembered record.
    M_pointto_cycle = 1;
    M_pointto_angle = AngleDeg(dir);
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
    // With NO_CARD excluded, whatever is not yellow is red.
    if (M_card != NO_CARD) {
        os << (M_card == YELLOW_CARD ? " yellow" : " red");
    }
    return os;
}

}  // namespace tulk
