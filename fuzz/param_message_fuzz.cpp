// Fuzzes the parameter messages: the bytes are read as a server_param, a
// player_param and a player_type message, and the type is added to the set
// of player types, as the coach does with each of them.
#include "fuzz_input.h"

#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>

using namespace tulk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    const std::string text = fuzz::asText(data, size);
    ServerParam::instance().parse(text.c_str(), 9.4);
    PlayerTypeSet::instance().resetDefaultType(ServerParam::i());
    PlayerParam::instance().parse(text.c_str(), 9.4);
    PlayerTypeSet::instance().insert(PlayerType(ServerParam::i(), text.c_str(), 9.4));
    PlayerTypeSet::instance().insert(PlayerType(ServerParam::i(), text.c_str(), 7.0));
    return 0;
}
