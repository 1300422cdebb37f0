// Cost of passing one global view through the compression wrappers, the work
// done for every datagram while compression is on.
#include <tulk/gz/gzcompressor.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Varies the coordinates and angles from player to player, so the text is less repetitive than 22
// copies of one entry.
std::string globalView()
{
    std::string s = "(see_global 120 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 1.25 -3.5 0.4 0.1)";
    for (int i = 1; i <= 11; ++i) {
        // For i = 1 this gives x -4.17, y -5.42 and angle 15; the sign of y comes from i - 6, so
        // it turns positive from i = 6 on.
        s += " ((p \"TeamA\" " + std::to_string(i) + ") -" + std::to_string(4 * i) + ".17 "
             + std::to_string(i - 6) + ".42 0.12 -0.03 " + std::to_string(15 * i % 180) + " 0)";
        s += " ((p \"TeamB\" " + std::to_string(i) + ") " + std::to_string(4 * i) + ".58 "
             + std::to_string(6 - i) + ".11 -0.2 0.07 " + std::to_string(-15 * i % 180) + " 0)";
    }
    return s + ")";
}

void BM_Compress(benchmark::State & state)
{
    // Built once per Arg value, outside the timed loop, so construction is not measured.
    tulk::GZCompressor gz(static_cast<int>(state.range(0)));
    const std::string text = globalView();
    std::string out;
    for (auto _ : state) {
        // The + 1 takes in the terminating zero that c_str() guarantees.
        gz.compress(text.c_str(), static_cast<int>(text.size()) + 1, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_Compress)->Arg(1)->Arg(6)->Arg(9);

void BM_Decompress(benchmark::State & state)
{
    tulk::GZCompressor gz(6);
    tulk::GZDecompressor gunzip;
    const std::string text = globalView();
    std::string packed;
    // Packed once before the loop, so only decompression is timed.
    gz.compress(text.c_str(), static_cast<int>(text.size()) + 1, packed);
    std::string out;
    for (auto _ : state) {
        gunzip.decompress(packed.data(), static_cast<int>(packed.size()), out);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the unpacked text, as BM_Compress does, so both rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_Decompress);

}  // namespace
