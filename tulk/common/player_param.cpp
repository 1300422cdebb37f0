/*
 * Holds the process-wide rules for player types and moves them between messages, members and the
 * log record by expanding the parameter list in each method. The constructor binds the keys first,
 * so parse and toStr work through the same map.
 */
#include <tulk/common/player_param.h>

#include <tulk/param/param_map.h>
#include <tulk/param/rcss_param_parser.h>
#include <tulk/rcg/types.h>

#include <cassert>
#include <istream>

namespace tulk {

PlayerParam & PlayerParam::instance()
{
    static PlayerParam s_instance;
    return s_instance;
}

PlayerParam::PlayerParam() : M_param_map(new ParamMap("player_param"))
{
    assert(M_param_map);
    createMap();
}

PlayerParam::~PlayerParam() = default;

void PlayerParam::createMap()
{
    TULK_PLAYER_PARAMS(TULK_PARAM_BIND)
}

bool PlayerParam::parse(const char * msg, const double & version)
{
    if (version >= 8.0) {
        RCSSParamParser parser(msg);
        // The member alone cannot tell a true that was sent from the default true.
        M_allow_mult_default_type_given = parser.has(ALLOW_MULT_DEFAULT_TYPE);
        return parser.parse(*M_param_map);
    }
    // The positional list has no field for this flag, so the answer from an earlier message must
    // be cleared.
    M_allow_mult_default_type_given = false;
    return readPositionalMessage(msg, [this](std::istream & is) { return readPositional(is); });
}

bool PlayerParam::readPositional(std::istream & is)
{
    return true TULK_PLAYER_PARAMS_POSITIONAL(TULK_PARAM_READ);
}

std::string PlayerParam::toStr() const
{
    return namedForm(*M_param_map);
}

void PlayerParam::convertTo(rcg::player_params_t & to) const
{
    TULK_PLAYER_PARAMS(TULK_PARAM_PUT)
}

void PlayerParam::convertFrom(const rcg::player_params_t & from)
{
    TULK_PLAYER_PARAMS_POSITIONAL(TULK_PARAM_GET)
    TULK_PLAYER_PARAMS_RECORDED(TULK_PARAM_TAKE)
}

}  // namespace tulk
