// Replaying a small recorded match: the findings about substituted
// opponents, counted against their true types.
#include "tools/type_replay/replay.h"
#include "tools/type_replay/transcript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string view(long cycle, double x)
{
    std::ostringstream os;
    os << "(see_global " << cycle << " ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)"
       << " ((p \"L\" 3) " << x << " 5 0 0 0 0) ((p \"R\" 1 goalie) 50 0 0 0 0 0))";
    return os.str();
}

// The coach plays right; opponent 3 (left) is substituted and, with the
// default type the only one, known at the first analysed view of play on.
replay::Transcript match(int true_type)
{
    std::ostringstream text;
    text << "#   time 1: l [0 0 " << true_type << " 0 0 0 0 0 0 0 0]  r [0 0 0 0 0 0 0 0 0 0 0]\n"
         << "=== SENT 1\n(init R (version 9.4))\n=== RECV 1\n(init r ok)\n"
         << "=== RECV 2\n(player_param (player_types 1))\n"
         << "=== RECV 3\n(change_player_type 3)\n=== RECV 4\n(hear 0 referee play_on)\n";
    for (long cycle = 0; cycle < 4; ++cycle) {
        text << "=== RECV 5\n" << view(cycle, 10.0) << '\n';
    }
    std::istringstream in(text.str());
    return replay::readTranscript(in);
}

}  // namespace

TEST(ReplayTest, FindingsAgainstTrueTypes)
{
    for (int true_type : {0, 5}) {
        const replay::Transcript t = match(true_type);
        replay::Replay r(t);
        std::ostringstream log;
        r.run(log);
        EXPECT_FALSE(r.left());
        EXPECT_EQ(4, r.playonCycles());
        const replay::Finding & f = r.findings()[2];
        EXPECT_TRUE(f.substituted);
        EXPECT_EQ(0, f.found);
        EXPECT_EQ(1, f.cycle);
        EXPECT_EQ(2, f.playon);
        EXPECT_EQ(true_type == 0 ? 0 : 1, f.wrong) << true_type;
        EXPECT_FALSE(r.findings()[1].substituted);
        EXPECT_NE(std::string::npos, log.str().find("determined opponent 3 type = 0")) << log.str();
    }
}
