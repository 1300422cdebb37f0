// Fuzzes every say item decoder directly: the bytes are offered to each
// decoder as the text of one item, without the hear message around it.
#include "fuzz_input.h"

#include <tulk/common/audio_memory.h>
#include <tulk/common/free_message_parser.h>
#include <tulk/common/say_message_parser.h>

#include <memory>
#include <vector>

using namespace tulk;

namespace {

std::vector<std::shared_ptr<SayMessageParser>> makeDecoders()
{
    const std::shared_ptr<AudioMemory> m = std::make_shared<AudioMemory>();
    return {
        std::make_shared<BallMessageParser>(m),
        std::make_shared<PassMessageParser>(m),
        std::make_shared<InterceptMessageParser>(m),
        std::make_shared<GoalieMessageParser>(m),
        std::make_shared<OnePlayerMessageParser>(m),
        std::make_shared<BallPlayerMessageParser>(m),
        std::make_shared<BallGoalieMessageParser>(m),
        std::make_shared<DribbleMessageParser>(m),
        std::make_shared<RecoveryMessageParser>(m),
        std::make_shared<StaminaMessageParser>(m),
        std::make_shared<PassRequestMessageParser>(m),
        std::make_shared<DefenseLineMessageParser>(m),
        std::make_shared<OffsideLineMessageParser>(m),
        std::make_shared<WaitRequestMessageParser>(m),
        std::make_shared<FreeMessageParser<9>>(m),
        std::make_shared<FreeMessageParser<5>>(m),
        std::make_shared<FreeMessageParser<2>>(m),
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    static long cycle = 0;
    ++cycle;
    const std::string text = fuzz::asText(data, size);
    // The sender comes from the last byte, so that unusual numbers are tried.
    const int sender = size > 0 ? static_cast<int>(data[size - 1]) - 100 : 1;
    static const std::vector<std::shared_ptr<SayMessageParser>> decoders = makeDecoders();
    for (const std::shared_ptr<SayMessageParser> & d : decoders) {
        d->parse(sender, 0.0, text.c_str(), GameTime(cycle, 0));
    }
    return 0;
}
