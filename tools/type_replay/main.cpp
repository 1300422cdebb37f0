// type_replay: measures the opponent type inference on a recorded match.
// It replays the transcript's server messages into the coach's world model
// and prints, for each opponent, the true type, the type determined and
// when; then the counts of substituted field opponents determined within the
// first cycles of play on, over the whole match, and wrongly. One match per
// run: the parameter sets are the process's singletons, which another
// match's player types would not replace. Exit status: 0, or 1 when the file
// cannot be read, or 2 when any type was determined wrongly.
#include "replay.h"
#include "transcript.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

void printUsage(std::ostream & os)
{
    os << "Usage: type_replay [--within N] [--log] TRANSCRIPT\n"
          "  --within N  the play-on cycles that count as early (default 300)\n"
          "  --log       also print the analyser's own report lines\n";
}

// Prints the table of the match; returns the number of wrong conclusions.
int report(const std::string & path, const replay::Transcript & t, const replay::Replay & r,
           long within)
{
    int field = 0;
    int early = 0;
    int determined = 0;
    int wrong = 0;
    std::cout << path << ": we play " << (r.left() ? "left" : "right") << ", " << r.playonCycles()
              << " cycles of play on\n"
              << "  opp true found cycle play_on\n";
    for (int unum = 1; unum <= 11; ++unum) {
        const replay::Finding & f = r.findings()[unum - 1];
        const int truth = t.trueType(!r.left(), unum, 1 << 30);
        std::cout << std::setw(5) << unum << (f.goalie ? 'g' : ' ') << std::setw(4) << truth;
        if (!f.substituted) {
            std::cout << "  not substituted\n";
            continue;
        }
        std::cout << std::setw(6) << f.found << std::setw(6) << f.cycle << std::setw(8) << f.playon
                  << (f.wrong ? "  WRONG" : "") << '\n';
        wrong += f.wrong;
        if (!f.goalie) {
            ++field;
            determined += f.found >= 0;
            early += f.found >= 0 && f.playon <= within;
        }
    }
    std::cout << "  substituted field opponents " << field << ": determined within " << within
              << " play-on cycles " << early << ", over the match " << determined << ", wrong "
              << wrong << '\n';
    return wrong;
}

}  // namespace

int main(int argc, char ** argv)
{
    long within = 300;
    bool log = false;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "--within") == 0 && first + 1 < argc) {
            within = std::strtol(argv[++first], nullptr, 10);
        } else if (std::strcmp(argv[first], "--log") == 0) {
            log = true;
        } else {
            printUsage(std::strcmp(argv[first], "--help") == 0 ? std::cout : std::cerr);
            return std::strcmp(argv[first], "--help") == 0 ? 0 : 1;
        }
    }
    if (first + 1 != argc) {
        printUsage(std::cerr);
        return 1;
    }
    std::ifstream in(argv[first]);
    if (!in) {
        std::cerr << "type_replay: cannot read " << argv[first] << '\n';
        return 1;
    }
    const replay::Transcript t = replay::readTranscript(in);
    replay::Replay r(t);
    std::ostringstream lines;
    r.run(lines);
    if (log) {
        std::cout << lines.str();
    }
    return report(argv[first], t, r, within) > 0 ? 2 : 0;
}
