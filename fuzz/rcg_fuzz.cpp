// Fuzzes the game-log parameter records: the first byte picks the record
// (server parameters, player parameters or one player type), the other
// bytes fill it, and it is converted into the coach's parameters and back.
#include "fuzz_input.h"

#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>
#include <tulk/rcg/types.h>

#include <cstring>

using namespace tulk;

namespace {

// Fills the record from the bytes, zeros after their end.
template <typename Record>
Record fill(const std::uint8_t * data, std::size_t size)
{
    Record record;
    std::memset(&record, 0, sizeof(record));
    std::memcpy(&record, data, size < sizeof(record) ? size : sizeof(record));
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const int kind = data[0] % 3;
    ++data;
    --size;
    if (kind == 0) {
        const rcg::server_params_t record = fill<rcg::server_params_t>(data, size);
        rcg::server_params_t back;
        ServerParam::instance().convertFrom(record);
        ServerParam::i().convertTo(back);
    } else if (kind == 1) {
        const rcg::player_params_t record = fill<rcg::player_params_t>(data, size);
        rcg::player_params_t back;
        PlayerParam::instance().convertFrom(record);
        PlayerParam::i().convertTo(back);
    } else {
        const rcg::player_type_t record = fill<rcg::player_type_t>(data, size);
        rcg::player_type_t back;
        const PlayerType type(ServerParam::i(), record);
        type.convertTo(back);
        PlayerTypeSet::instance().insert(type);
    }
    return 0;
}
