/*
 * Keeps the server's parameters in one process-wide object and moves them between messages,
 * game-log records and fields. Macro lists drive the map binding, positional reading and record
 * conversion, so these paths share their lists of parameters. Values derived from several
 * parameters are recomputed by setAdditionalParam() after each load.
 */
#include <tulk/common/server_param.h>

#include <tulk/param/param_map.h>
#include <tulk/param/rcss_param_parser.h>
#include <tulk/rcg/types.h>

#include <cassert>
#include <cmath>
#include <istream>

namespace tulk {

ServerParam & ServerParam::instance()
{
    static ServerParam s_instance;
    return s_instance;
}

ServerParam::ServerParam() : M_param_map(new ParamMap("server_param"))
{
    assert(M_param_map);
    createMap();
    setAdditionalParam();
}

ServerParam::~ServerParam() = default;

void ServerParam::createMap()
{
    TULK_SERVER_PARAMS(TULK_PARAM_BIND)
}

void ServerParam::setAdditionalParam()
{
    M_kickable_area = M_kickable_margin + M_ball_size + M_player_size;
    // Distance from the middle of the catch rectangle's near side to a far corner: width 1.0 and
    // length 1.2 give sqrt(0.25 + 1.44) = 1.3.
    M_catchable_area = std::sqrt(std::pow(0.5 * M_catch_area_w, 2) + std::pow(M_catch_area_l, 2));
    M_control_radius_width = M_control_radius - M_player_size;
    // Limit speed under repeated full-power dashes, where each dash's gain balances the decay: 100
    // * 0.006 * 1.0 / (1 - 0.4) = 1.0. The decay must be below 1.
    M_real_speed_max = M_max_power * M_dash_power_rate * M_effort_init / (1.0 - M_player_decay);
    if (M_real_speed_max > M_player_speed_max) {
        M_real_speed_max = M_player_speed_max;
    }
}

bool ServerParam::parse(const char * msg, const double & version)
{
    const bool result = readParamMessage(msg, version, *M_param_map,
                                         [this](std::istream & is) { return readPositional(is); });
    // Runs whatever the result, so the derived values match the fields even after a failed read.
    setAdditionalParam();
    return result;
}

bool ServerParam::readPositional(std::istream & is)
{
    return true TULK_SERVER_PARAMS_POSITIONAL(TULK_PARAM_READ);
}

std::string ServerParam::toStr() const
{
    return namedForm(*M_param_map);
}

void ServerParam::convertTo(rcg::server_params_t & to) const
{
    TULK_SERVER_PARAMS_POSITIONAL(TULK_PARAM_PUT)
    TULK_SERVER_PARAMS_RECORDED(TULK_PARAM_PUT)
}

void ServerParam::convertFrom(const rcg::server_params_t & from)
{
    TULK_SERVER_PARAMS_POSITIONAL(TULK_PARAM_GET)
    TULK_SERVER_PARAMS_RECORDED(TULK_PARAM_TAKE)
    setAdditionalParam();
}

}  // namespace tulk
