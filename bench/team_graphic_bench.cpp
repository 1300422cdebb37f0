// Cost of reading logo tiles: tile messages that each bring eight new colours,
// as a hostile sender would, into one image. The image keeps within its
// colour limit and refuses the rest, so the cost grows with the number of
// messages, not with its square. Also the cost of cutting a whole 256 x 64
// logo of 254 colours into tiles.
#include <tulk/common/team_graphic.h>

#include "../tests/common/new_colour_tiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void BM_ParseHostileTiles(benchmark::State & state)
{
    std::vector<std::string> messages;
    for (int i = 0; i < state.range(0); ++i) {
        messages.push_back(new_colour_tiles::message(i));
    }
    // The refusals are reported; their text is not what is measured.
    std::ostringstream sink;
    std::streambuf * err = std::cerr.rdbuf(sink.rdbuf());
    for (auto _ : state) {
        tulk::TeamGraphic graphic;
        for (const std::string & msg : messages) {
            benchmark::DoNotOptimize(graphic.parse(msg.c_str()));
        }
        sink.str("");
    }
    std::cerr.rdbuf(err);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseHostileTiles)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

void BM_CreateWholeLogo(benchmark::State & state)
{
    // 254 colours: every character but the terminating zero and the quote.
    std::vector<std::string> lines = {"256 64 254 1"};
    std::string chars;
    for (int c = 1; c < 256; ++c) {
        if (c != '"') {
            chars += static_cast<char>(c);
        }
    }
    char def[32];
    for (std::size_t i = 0; i < chars.size(); ++i) {
        std::snprintf(def, sizeof(def), " c #%06zx", i);
        lines.push_back(chars[i] + std::string(def));
    }
    for (int r = 0; r < 64; ++r) {
        std::string row;
        for (int c = 0; c < 256; ++c) {
            row += chars[(r * 256 + c) % chars.size()];
        }
        lines.push_back(row);
    }
    std::vector<const char *> xpm;
    for (const std::string & line : lines) {
        xpm.push_back(line.c_str());
    }
    for (auto _ : state) {
        tulk::TeamGraphic graphic;
        benchmark::DoNotOptimize(graphic.createXpmTiles(xpm.data()));
    }
}
BENCHMARK(BM_CreateWholeLogo);

}  // namespace

BENCHMARK_MAIN();
