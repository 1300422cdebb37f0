// Fuzzes the hear path: a hear message is read by the audio sensor as a
// player's message, with a decoder for every say item registered, and as a
// trainer's message.
#include "fuzz_input.h"

#include <tulk/coach/coach_audio_sensor.h>
#include <tulk/common/audio_memory.h>
#include <tulk/common/free_message_parser.h>
#include <tulk/common/say_message_parser.h>

#include <memory>

using namespace tulk;

namespace {

void addAllParsers(CoachAudioSensor & s, const std::shared_ptr<AudioMemory> & memory)
{
    s.addParser(std::make_shared<BallMessageParser>(memory));
    s.addParser(std::make_shared<PassMessageParser>(memory));
    s.addParser(std::make_shared<InterceptMessageParser>(memory));
    s.addParser(std::make_shared<GoalieMessageParser>(memory));
    s.addParser(std::make_shared<OnePlayerMessageParser>(memory));
    s.addParser(std::make_shared<BallPlayerMessageParser>(memory));
    s.addParser(std::make_shared<BallGoalieMessageParser>(memory));
    s.addParser(std::make_shared<DribbleMessageParser>(memory));
    s.addParser(std::make_shared<RecoveryMessageParser>(memory));
    s.addParser(std::make_shared<StaminaMessageParser>(memory));
    s.addParser(std::make_shared<PassRequestMessageParser>(memory));
    s.addParser(std::make_shared<DefenseLineMessageParser>(memory));
    s.addParser(std::make_shared<OffsideLineMessageParser>(memory));
    s.addParser(std::make_shared<WaitRequestMessageParser>(memory));
    s.addParser(std::make_shared<FreeMessageParser<9>>(memory));
    s.addParser(std::make_shared<FreeMessageParser<5>>(memory));
    s.addParser(std::make_shared<FreeMessageParser<2>>(memory));
}

CoachAudioSensor & sensor()
{
    static CoachAudioSensor * s = nullptr;
    if (!s) {
        s = new CoachAudioSensor();
        s->setTeamName("TeamA");
        addAllParsers(*s, std::make_shared<AudioMemory>());
    }
    return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    // A new time each input, so that messages kept for one time do not pile
    // up across inputs.
    static long cycle = 0;
    ++cycle;
    const std::string text = fuzz::asText(data, size);
    sensor().parsePlayerMessage(text.c_str(), GameTime(cycle, 0));
    sensor().parseTrainerMessage(text.c_str(), GameTime(cycle, 0));
    return 0;
}
