// Costs of hearing the own players: one hear message of several items taken
// through the audio sensor into the audio memory, and the codec's position
// and velocity form encoded and decoded again.
#include <tulk/coach/coach_audio_sensor.h>
#include <tulk/common/audio_codec.h>
#include <tulk/common/audio_memory.h>
#include <tulk/common/free_message_parser.h>
#include <tulk/common/say_message_parser.h>
#include <tulk/game_time.h>
#include <tulk/geom/vector_2d.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A spoken text of a ball item, an intercept item, a wait request, a
// one-player item and a free message, as a teammate would build it.
std::string sampleSpokenText()
{
    const tulk::AudioCodec & codec = tulk::AudioCodec::i();
    std::string text = "b";
    codec.encodePosVelToStr5(tulk::Vector2D(12.3, -4.5), tulk::Vector2D(1.2, -0.7), text);
    text += "i";
    text += tulk::AudioCodec::CHAR_SET[14];
    text += tulk::AudioCodec::CHAR_SET[3];
    text += "w";
    text += "Pe.mZ";
    text += "3abc";
    return text;
}

void BM_HearTeammateMessage(benchmark::State & state)
{
    std::shared_ptr<tulk::AudioMemory> memory = std::make_shared<tulk::AudioMemory>();
    tulk::CoachAudioSensor sensor;
    sensor.setTeamName("TeamA");
    sensor.addParser(std::make_shared<tulk::BallMessageParser>(memory));
    sensor.addParser(std::make_shared<tulk::InterceptMessageParser>(memory));
    sensor.addParser(std::make_shared<tulk::WaitRequestMessageParser>(memory));
    sensor.addParser(std::make_shared<tulk::OnePlayerMessageParser>(memory));
    sensor.addParser(std::make_shared<tulk::FreeMessageParser<3>>(memory));

    const std::string msg = "(hear 120 (p \"TeamA\" 7) \"" + sampleSpokenText() + "\")";
    tulk::GameTime now(0, 0);
    for (auto _ : state) {
        // Each message at a new cycle, so the lists are renewed as in a match.
        now.addCycle(1);
        sensor.parsePlayerMessage(msg.c_str(), now);
        benchmark::DoNotOptimize(memory->freeMessage().size());
    }
    if (memory->ball().size() != 1 || memory->freeMessage().size() != 1) {
        state.SkipWithError("the message was not decoded");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HearTeammateMessage);

void BM_PosVelRoundTrip(benchmark::State & state)
{
    const tulk::AudioCodec & codec = tulk::AudioCodec::i();
    std::vector<tulk::Vector2D> points;
    for (int i = 0; i < 64; ++i) {
        points.emplace_back(-52.5 + i * 1.64, -34.0 + (i * 37 % 64) * 1.06);
    }
    std::string text;
    tulk::Vector2D pos;
    tulk::Vector2D vel;
    for (auto _ : state) {
        for (const tulk::Vector2D & p : points) {
            text.clear();
            codec.encodePosVelToStr5(p, tulk::Vector2D(p.y * 0.05, p.x * 0.03), text);
            codec.decodeStr5ToPosVel(text, &pos, &vel);
            benchmark::DoNotOptimize(pos);
            benchmark::DoNotOptimize(vel);
        }
    }
    state.SetItemsProcessed(state.iterations() * points.size());
}
BENCHMARK(BM_PosVelRoundTrip);

}  // namespace
