/*
 * Checks AudioMemory by calling its setters with known values and reading back the lists and time
 * stamps it keeps per kind of report. The central rule is that a report with the list's current
 * stamp is appended, while one with a different stamp first empties the list. A derived fixture
 * points the shared logger dlog at a temporary file, runs one setter at a time and compares the
 * text written, then sends the logger to /dev/null before deleting the file.
 */
#include <tulk/common/audio_memory.h>

#include <tulk/common/logger.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace tulk {
namespace {

class AudioMemoryTest : public testing::Test {
protected:
    AudioMemoryTest() : t(100, 0) {}

    AudioMemory memory;
    GameTime t;
};

TEST_F(AudioMemoryTest, StartsEmptyWithTheBallTimeBeforeAnyCycle)
{
    // The ball stamp starts at (-1, 0) while the stamps below start at (0, 0). A reader comparing
    // stamps with the current time therefore sees no ball news at (0, 0), but for the other kinds
    // has to look at the lists, which start empty.
    EXPECT_EQ(GameTime(-1, 0), memory.ballTime());
    const GameTime zero(0, 0);
    EXPECT_EQ(zero, memory.passTime());
    EXPECT_EQ(zero, memory.ourInterceptTime());
    EXPECT_EQ(zero, memory.oppInterceptTime());
    EXPECT_EQ(zero, memory.goalieTime());
    EXPECT_EQ(zero, memory.playerTime());
    EXPECT_EQ(zero, memory.offsideLineTime());
    EXPECT_EQ(zero, memory.defenseLineTime());
    EXPECT_EQ(zero, memory.waitRequestTime());
    EXPECT_EQ(zero, memory.passRequestTime());
    EXPECT_EQ(zero, memory.staminaTime());
    EXPECT_EQ(zero, memory.recoveryTime());
    EXPECT_EQ(zero, memory.dribbleTime());
    EXPECT_EQ(zero, memory.freeMessageTime());
    EXPECT_TRUE(memory.ball().empty());
    EXPECT_TRUE(memory.pass().empty());
    EXPECT_TRUE(memory.ourIntercept().empty());
    EXPECT_TRUE(memory.oppIntercept().empty());
    EXPECT_TRUE(memory.goalie().empty());
    EXPECT_TRUE(memory.player().empty());
    EXPECT_TRUE(memory.offsideLine().empty());
    EXPECT_TRUE(memory.defenseLine().empty());
    EXPECT_TRUE(memory.waitRequest().empty());
    EXPECT_TRUE(memory.passRequest().empty());
    EXPECT_TRUE(memory.stamina().empty());
    EXPECT_TRUE(memory.recovery().empty());
    EXPECT_TRUE(memory.dribble().empty());
    EXPECT_TRUE(memory.freeMessage().empty());
}

TEST_F(AudioMemoryTest, ReportsOfOneTimeAccumulateInArrivalOrder)
{
    memory.setBall(3, Vector2D(1.0, 2.0), Vector2D(0.1, 0.2), t);
    memory.setBall(7, Vector2D(-1.0, -2.0), Vector2D(-0.1, -0.2), t);
    // ASSERT ends the test here if the size is wrong, so the indexing below cannot run past the
    // end.
    ASSERT_EQ(2u, memory.ball().size());
    EXPECT_EQ(3, memory.ball()[0].sender_);
    EXPECT_EQ(1.0, memory.ball()[0].pos_.x);
    EXPECT_EQ(0.2, memory.ball()[0].vel_.y);
    EXPECT_EQ(7, memory.ball()[1].sender_);
    EXPECT_EQ(-2.0, memory.ball()[1].pos_.y);
    EXPECT_EQ(GameTime(100, 0), memory.ballTime());
}

TEST_F(AudioMemoryTest, AReportOfAnotherTimeReplacesTheList)
{
    memory.setBall(3, Vector2D(1.0, 2.0), Vector2D(), t);
    memory.setBall(7, Vector2D(3.0, 4.0), Vector2D(), t);
    // Only the second number differs, (100, 0) against (100, 1), and that already makes it another
    // time: the two earlier reports go and the size is 1, not 3.
    memory.setBall(9, Vector2D(5.0, 6.0), Vector2D(), GameTime(100, 1));
    ASSERT_EQ(1u, memory.ball().size());
    EXPECT_EQ(9, memory.ball()[0].sender_);
    EXPECT_EQ(GameTime(100, 1), memory.ballTime());

    // An older time is another time as well.
    memory.setBall(4, Vector2D(), Vector2D(), GameTime(99, 0));
    // Stamps are compared for being different, not for being later, so the late report of (99, 0)
    // pushes out the newer one of (100, 1).
    ASSERT_EQ(1u, memory.ball().size());
    EXPECT_EQ(4, memory.ball()[0].sender_);
}

TEST_F(AudioMemoryTest, EachKindKeepsItsOwnTime)
{
    // Three kinds get three different times. With one shared stamp the ball would read (7, 0) at
    // the end; instead it keeps (5, 0) and its one report, and the goalie, never set, keeps (0,
    // 0).
    memory.setBall(1, Vector2D(), Vector2D(), GameTime(5, 0));
    memory.setPass(2, 9, Vector2D(10.0, -5.0), t);
    memory.setWaitRequest(4, GameTime(7, 0));
    EXPECT_EQ(GameTime(5, 0), memory.ballTime());
    EXPECT_EQ(1u, memory.ball().size());
    EXPECT_EQ(t, memory.passTime());
    EXPECT_EQ(GameTime(7, 0), memory.waitRequestTime());
    EXPECT_EQ(GameTime(0, 0), memory.goalieTime());
    ASSERT_EQ(1u, memory.pass().size());
    EXPECT_EQ(2, memory.pass()[0].sender_);
    EXPECT_EQ(9, memory.pass()[0].receiver_);
    EXPECT_EQ(-5.0, memory.pass()[0].receive_pos_.y);
}

TEST_F(AudioMemoryTest, InterceptsAreSplitByTheInterceptorNumber)
{
    // Numbers up to 11 go to our list unchanged; higher ones go to the opponent list less 11, so
    // 14 becomes 3 and 12 becomes 1. The stored cycle is one less than the given one but not below
    // zero: 5 gives 4, 3 gives 2, and both 1 and 0 give 0.
    memory.setIntercept(6, 14, 5, t);
    memory.setIntercept(6, 2, 0, GameTime(101, 0));
    memory.setIntercept(8, 11, 3, GameTime(101, 0));
    // This returns to t after two calls at (101, 0). The opponent list still holds its report from
    // t and grows to two, which shows that the two lists have separate stamps.
    memory.setIntercept(8, 12, 1, t);

    ASSERT_EQ(2u, memory.oppIntercept().size());
    EXPECT_EQ(6, memory.oppIntercept()[0].sender_);
    EXPECT_EQ(3, memory.oppIntercept()[0].interceptor_);
    EXPECT_EQ(4, memory.oppIntercept()[0].cycle_);
    EXPECT_EQ(1, memory.oppIntercept()[1].interceptor_);
    EXPECT_EQ(0, memory.oppIntercept()[1].cycle_);
    EXPECT_EQ(t, memory.oppInterceptTime());

    ASSERT_EQ(2u, memory.ourIntercept().size());
    EXPECT_EQ(2, memory.ourIntercept()[0].interceptor_);
    EXPECT_EQ(0, memory.ourIntercept()[0].cycle_);
    EXPECT_EQ(11, memory.ourIntercept()[1].interceptor_);
    EXPECT_EQ(2, memory.ourIntercept()[1].cycle_);
    EXPECT_EQ(GameTime(101, 0), memory.ourInterceptTime());
}

TEST_F(AudioMemoryTest, EverySetterStoresItsFields)
{
    memory.setOpponentGoalie(1, Vector2D(50.0, -3.0), AngleDeg(90.0), t);
    memory.setPlayer(2, 5, Vector2D(-0.5, 0.0), AngleDeg(-180.0), t);
    memory.setOffsideLine(3, 31.5, t);
    memory.setDefenseLine(4, -12.0, t);
    memory.setWaitRequest(5, t);
    memory.setPassRequest(6, Vector2D(20.0, 10.0), t);
    memory.setStamina(7, 0.75, t);
    memory.setRecovery(8, 0.25, t);
    memory.setDribbleTarget(9, Vector2D(-52.5, -34.0), 3, t);
    memory.setFreeMessage(10, "abc", t);

    ASSERT_EQ(1u, memory.goalie().size());
    EXPECT_EQ(1, memory.goalie()[0].sender_);
    EXPECT_EQ(50.0, memory.goalie()[0].pos_.x);
    EXPECT_EQ(90.0, memory.goalie()[0].body_.degree());
    ASSERT_EQ(1u, memory.player().size());
    EXPECT_EQ(5, memory.player()[0].unum_);
    EXPECT_EQ(-0.5, memory.player()[0].pos_.x);
    // The angle -180 comes back as -180, not as 180.
    EXPECT_EQ(-180.0, memory.player()[0].body_.degree());
    ASSERT_EQ(1u, memory.offsideLine().size());
    EXPECT_EQ(31.5, memory.offsideLine()[0].x_);
    ASSERT_EQ(1u, memory.defenseLine().size());
    EXPECT_EQ(-12.0, memory.defenseLine()[0].x_);
    ASSERT_EQ(1u, memory.waitRequest().size());
    EXPECT_EQ(5, memory.waitRequest()[0].sender_);
    ASSERT_EQ(1u, memory.passRequest().size());
    EXPECT_EQ(10.0, memory.passRequest()[0].pos_.y);
    ASSERT_EQ(1u, memory.stamina().size());
    EXPECT_EQ(0.75, memory.stamina()[0].rate_);
    ASSERT_EQ(1u, memory.recovery().size());
    EXPECT_EQ(0.25, memory.recovery()[0].rate_);
    ASSERT_EQ(1u, memory.dribble().size());
    EXPECT_EQ(-34.0, memory.dribble()[0].target_.y);
    EXPECT_EQ(3, memory.dribble()[0].queue_count_);
    ASSERT_EQ(1u, memory.freeMessage().size());
    EXPECT_EQ(10, memory.freeMessage()[0].sender_);
    EXPECT_EQ("abc", memory.freeMessage()[0].message_);

    // The getters return references, which is what allows taking their addresses here.
    const GameTime * stamps[] = {
        &memory.goalieTime(),      &memory.playerTime(),      &memory.offsideLineTime(),
        &memory.defenseLineTime(), &memory.waitRequestTime(), &memory.passRequestTime(),
        &memory.staminaTime(),     &memory.recoveryTime(),    &memory.dribbleTime(),
        &memory.freeMessageTime(),
    };
    for (const GameTime * stamp : stamps) {
        EXPECT_EQ(t, *stamp);
    }
}

// Reads what the debug logger writes for one call.
class AudioMemoryLogTest : public AudioMemoryTest {
protected:
    AudioMemoryLogTest() : clock(42, 0)
    {
        // The process id keeps test processes that run at the same time from writing to one file.
        path = testing::TempDir() + "audio_memory_test_" + std::to_string(::getpid()) + ".log";
        dlog.open(path.c_str());
        dlog.setLogFlag(&clock, Logger::WORLD | Logger::SENSOR, true);
    }

    ~AudioMemoryLogTest() override
    {
        // The body runs before the members are destroyed, so clock and path are still valid. dlog
        // outlives the fixture and is moved off the file before the file is removed, so later
        // tests do not log into it.
        dlog.setLogFlag(&clock, Logger::LEVEL_ANY, false);
        dlog.open("/dev/null");
        std::remove(path.c_str());
    }

    std::string logOf(const std::function<void()> & call)
    {
        // Opening the path again starts with an empty file, so the text returned is that of this
        // call alone.
        dlog.open(path.c_str());
        call();
        // Lines still held in the logger's buffer would be missing from the file when it is read
        // back.
        dlog.flush();
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Set to 42 while t is 100: the expected lines start with 42, so their time comes from this
    // clock and not from the one handed to the setter.
    GameTime clock;
    std::string path;
};

TEST_F(AudioMemoryLogTest, EverySetterWritesItsLine)
{
    struct Case {
        std::function<void(AudioMemory &, const GameTime &)> call;
        const char * expected;
    };
    // The log shows what was passed in, not what was stored: the opponent intercept is written as
    // unum=14 cycle=5 although the memory keeps 3 and 4. Number formats differ by kind, for
    // example three decimals for the ball position but two for its velocity.
    const Case cases[] = {
        {[](AudioMemory & m, const GameTime & now) {
             m.setBall(3, Vector2D(1.0, -2.0), Vector2D(0.5, -0.25), now);
         },
         "42 4 T audio_memory: set heard ball: sender=3 pos=(1.000, -2.000) vel=(0.50, -0.25)\n"},
        {[](AudioMemory & m, const GameTime & now) { m.setPass(2, 9, Vector2D(10.0, -5.0), now); },
         "42 4 T audio_memory: set heard pass: sender=2 receiver=9, pos=(10.00, -5.00)\n"},
        {[](AudioMemory & m, const GameTime & now) { m.setIntercept(6, 3, 5, now); },
         "42 4 T audio_memory: set heard teammate intercept: sender=6 unum=3 cycle=5\n"},
        {[](AudioMemory & m, const GameTime & now) { m.setIntercept(6, 14, 5, now); },
         "42 4 T audio_memory: set heard opponent intercept: sender=6 unum=14 cycle=5\n"},
        {[](AudioMemory & m, const GameTime & now) {
             m.setOpponentGoalie(1, Vector2D(50.0, -3.0), AngleDeg(90.0), now);
         },
         "42 4 T audio_memory: set heard goalie: sender=1 pos=(50.00, -3.00) body=90.0\n"},
        {[](AudioMemory & m, const GameTime & now) {
             m.setPlayer(2, 5, Vector2D(-0.5, 0.0), AngleDeg(0.0), now);
         },
         "42 4 T audio_memory: set heard player. sender=2 unum=5 pos=(-0.50, 0.00) body=0.0\n"},
        {[](AudioMemory & m, const GameTime & now) { m.setOffsideLine(3, 31.5, now); },
         "42 4 T audio_memory: set heard offside line. sender=3 x=31.5\n"},
        {[](AudioMemory & m, const GameTime & now) { m.setDefenseLine(4, 94.0, now); },
         "42 4 T audio_memory: set heard defense line. sender=4 x=94.0\n"},
        {[](AudioMemory & m, const GameTime & now) { m.setWaitRequest(5, now); },
         "42 4 T audio_memory: set heard wait request. sender=5\n"},
        {[](AudioMemory & m, const GameTime & now) {
             m.setPassRequest(6, Vector2D(20.0, 10.0), now);
         },
         "42 4 T audio_memory: set heard pass request. sender=6 pos=(20.0 10.0)\n"},
        {[](AudioMemory & m, const GameTime & now) { m.setStamina(7, 0.75, now); },
         "42 4 T audio_memory: set heard stamina. sender=7 rate=0.750\n"},
        {[](AudioMemory & m, const GameTime & now) { m.setRecovery(8, 0.25, now); },
         "42 4 T audio_memory: set heard recovery. sender=8 rate=0.250\n"},
        {[](AudioMemory & m, const GameTime & now) {
             m.setDribbleTarget(9, Vector2D(-52.5, -34.0), 3, now);
         },
         "42 4 T audio_memory: set heard dribble target. sender=9 target=(-52.5 -34.0) count=3\n"},
        {[](AudioMemory & m, const GameTime & now) { m.setFreeMessage(10, "a(b", now); },
         "42 2 T FreeMessageParser::parse() success! length=3\n"
         "42 4 T audio_memory: set heard free message. sender=10 message=[a(b]\n"},
    };
    // The cases share one memory and one time, so the text must depend on the arguments alone. The
    // free message also makes its parser log a line, which comes first.
    for (const Case & c : cases) {
        EXPECT_EQ(c.expected, logOf([&] { c.call(memory, t); }));
    }
}

}  // namespace
}  // namespace tulk
