/*
 * Checks the record format, the filtering and the buffering of Logger by writing to a temporary
 * file and reading it back. A record is kept only if a file is open, a clock is set and its level
 * is enabled; it then starts with the cycle, the level and a letter for its kind. Kept records
 * wait in memory until flush(), a further open(), destruction, or a text record that takes the
 * buffer past its limit. The last test looks at the process-wide dlog and relies on nothing in the
 * process having opened or enabled it.
 */
#include <tulk/common/logger.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace tulk {
namespace {

// Gives an empty string for a file that cannot be opened as well as for an empty one, so a
// comparison with "" proves only that no content was written.
std::string readFile(const std::string & path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

class LoggerTest : public testing::Test {
protected:
    // The process id keeps test programs running at the same time from sharing a file. Tests
    // within one process reuse the same path one after another, which is why the destructor has to
    // remove it.
    LoggerTest()
        : M_path(testing::TempDir() + "logger_test_" + std::to_string(getpid()) + ".log"),
          M_time(10, 0),
          M_log(new Logger)
    {
    }

    ~LoggerTest() override
    {
        // Destroying the logger writes its pending records, so that must happen before the file is
        // removed.
        M_log.reset();
        std::remove(M_path.c_str());
    }

    // Opens the file, sets the clock and enables the given levels.
    void start(std::int32_t levels)
    {
        M_log->open(M_path.c_str());
        M_log->setLogFlag(&M_time, levels, true);
    }

    // What the file holds after a flush.
    std::string flushed()
    {
        M_log->flush();
        return readFile(M_path);
    }

    std::string M_path;
    // The logger keeps the address of this clock and reads it for each record, so a later assign()
    // changes the cycle that is printed. It is declared before M_log and therefore outlives it.
    GameTime M_time;
    std::unique_ptr<Logger> M_log;
};

TEST_F(LoggerTest, LevelConstants)
{
    EXPECT_EQ(1, Logger::LEVEL_01);
    EXPECT_EQ(4, Logger::LEVEL_03);
    EXPECT_EQ(1073741824, Logger::LEVEL_31);
    // Level n is bit n - 1, so level 32 is the sign bit. Its value is written as a subtraction
    // because 2147483648 does not fit in an int.
    EXPECT_EQ(-2147483647 - 1, Logger::LEVEL_32);
    EXPECT_EQ(-1, Logger::LEVEL_ANY);
    EXPECT_EQ(Logger::LEVEL_13, Logger::ROLE);
    EXPECT_EQ(4096, Logger::ROLE);
    EXPECT_EQ(1024, Logger::CLEAR);
}

TEST_F(LoggerTest, TextRecordCarriesCycleLevelAndMessage)
{
    start(Logger::SENSOR);
    M_log->addText(Logger::SENSOR, "x=%d", 3);
    EXPECT_EQ("10 2 T x=3\n", flushed());
}

TEST_F(LoggerTest, LevelFilter)
{
    start(Logger::WORLD);
    // One shared bit is enough: WORLD | SENSOR passes although only WORLD is enabled. For the same
    // reason a LEVEL_ANY record passes below, and it is printed with its own level, -1.
    EXPECT_TRUE(M_log->isLogFlag(Logger::WORLD | Logger::SENSOR));
    EXPECT_FALSE(M_log->isLogFlag(Logger::SENSOR));
    M_log->addText(Logger::SENSOR, "dropped");
    M_log->addPoint(Logger::SENSOR, 1.0, 1.0, "red");
    M_log->addText(Logger::LEVEL_ANY, "kept");
    EXPECT_EQ("10 -1 T kept\n", flushed());

    // This removes the last enabled level. With no bit left to share, even LEVEL_ANY is filtered
    // out.
    M_log->setLogFlag(&M_time, Logger::WORLD, false);
    EXPECT_FALSE(M_log->isLogFlag(Logger::LEVEL_ANY));
    M_log->addText(Logger::LEVEL_ANY, "off");
    EXPECT_EQ("10 -1 T kept\n", flushed());
}

TEST_F(LoggerTest, RecordsNeedAFileAndAClock)
{
    // The levels are enabled but the clock is null. The records added before both file and clock
    // exist are dropped for good, not queued, so only "ok" appears at the end.
    M_log->setLogFlag(nullptr, Logger::LEVEL_ANY, true);
    M_log->addText(Logger::SYSTEM, "no file");
    EXPECT_FALSE(M_log->isOpen());
    M_log->open(M_path.c_str());
    EXPECT_TRUE(M_log->isOpen());
    M_log->addText(Logger::SYSTEM, "no clock");
    M_log->addLine(Logger::SYSTEM, 0.0, 0.0, 1.0, 1.0);
    EXPECT_EQ("", flushed());
    M_log->setLogFlag(&M_time, Logger::SYSTEM, true);
    M_log->addText(Logger::SYSTEM, "ok");
    EXPECT_EQ("10 1 T ok\n", flushed());
}

TEST_F(LoggerTest, WithoutAFileFlushOnlyEmptiesTheBuffer)
{
    M_log->setLogFlag(&M_time, Logger::LEVEL_ANY, true);
    M_log->flush();
    EXPECT_FALSE(M_log->isOpen());
    // Without a file the text is discarded rather than buffered, so the file opened next stays
    // empty.
    M_log->print("ignored");
    M_log->open(M_path.c_str());
    EXPECT_EQ("", flushed());
}

TEST_F(LoggerTest, DrawingRecordsWithColourNames)
{
    start(Logger::LEVEL_02);
    M_time.assign(5, 0);
    // A null colour leaves the separating space at the end of a line record, while a message
    // record leaves out its whole "(c ...)" part.
    M_log->addLine(2, 0.0, 0.0, 1.0, 1.0, nullptr);
    M_log->addPoint(2, 1.5, -2.0, "red");
    M_log->addCircle(2, 1.0, 2.0, 0.5, "blue");
    M_log->addRect(2, -1.0, -2.0, 3.0, 4.0, "green");
    M_log->addTriangle(2, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, "black");
    M_log->addMessage(2, 3.0, 4.0, "hello", nullptr);
    M_log->addMessage(2, 3.0, 4.0, "hi", "white");
    EXPECT_EQ(
        "5 2 l 0.0000 0.0000 1.0000 1.0000 \n"
        "5 2 p 1.5000 -2.0000 red\n"
        "5 2 c 1.0000 2.0000 0.5000 blue\n"
        "5 2 r -1.0000 -2.0000 3.0000 4.0000 green\n"
        "5 2 t 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 black\n"
        "5 2 m 3.0000 4.0000 hello\n"
        "5 2 m 3.0000 4.0000 (c white) hi\n",
        flushed());
}

TEST_F(LoggerTest, DrawingRecordsWithColourComponents)
{
    start(Logger::LEVEL_02);
    // Each component becomes two lowercase hex digits: 255, 0, 16 is printed as #ff0010.
    M_log->addPoint(2, 1.5, -2, 255, 0, 16);
    M_log->addLine(2, 0.0, 0.0, 1.0, 1.0, 1, 2, 3);
    M_log->addCircle(2, 1.0, 2.0, 0.5, 170, 187, 204);
    M_log->addRect(2, 0.0, 0.0, 1.0, 1.0, 0, 0, 0);
    M_log->addTriangle(2, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 255, 255, 255);
    M_log->addMessage(2, 3.0, 4.0, "x", 128, 64, 32);
    EXPECT_EQ(
        "10 2 p 1.5000 -2.0000 #ff0010\n"
        "10 2 l 0.0000 0.0000 1.0000 1.0000 #010203\n"
        "10 2 c 1.0000 2.0000 0.5000 #aabbcc\n"
        "10 2 r 0.0000 0.0000 1.0000 1.0000 #000000\n"
        "10 2 t 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 #ffffff\n"
        "10 2 m 3.0000 4.0000 (c #804020) x\n",
        flushed());
}

TEST_F(LoggerTest, LongTextsAreCut)
{
    start(Logger::SYSTEM);
    // The message is cut from 3000 to 2047 characters. The prefix "10 1 T " and the line break do
    // not count towards that limit.
    const std::string long_msg(3000, 'a');
    M_log->addText(Logger::SYSTEM, "%s", long_msg.c_str());
    EXPECT_EQ("10 1 T " + std::string(2047, 'a') + "\n", flushed());
}

TEST_F(LoggerTest, HugeNumbersAreCutToTheDrawingBuffer)
{
    start(Logger::SYSTEM);
    // With four decimals 1e300 takes 306 characters, so the first coordinate alone overflows. The
    // prefix and the numbers together are cut to 127 characters; the colour and the line break are
    // added after the cut, giving 127 + 4.
    M_log->addTriangle(Logger::SYSTEM, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300, "red");
    const std::string line = flushed();
    ASSERT_EQ(127u + 4u, line.size());
    EXPECT_EQ("10 1 t 1", line.substr(0, 8));
    EXPECT_EQ("red\n", line.substr(127));
}

TEST_F(LoggerTest, TextRecordsFlushPastTheBufferLimit)
{
    start(Logger::SYSTEM);
    // Each record is "10 1 T " + 992 characters + line break = 1000.
    const std::string body(992, 'b');
    for (int i = 0; i < 24; ++i) {
        M_log->addText(Logger::SYSTEM, "%s", body.c_str());
    }
    // Read without a flush: 24 records make 24000 characters and are still in memory. The 25th
    // brings the total to 25000, and then everything is written, including that record.
    EXPECT_EQ(0u, readFile(M_path).size());
    M_log->addText(Logger::SYSTEM, "%s", body.c_str());
    EXPECT_EQ(25000u, readFile(M_path).size());
}

TEST_F(LoggerTest, DrawingRecordsWaitForTheNextFlush)
{
    start(Logger::SYSTEM);
    // A record "10 1 c 0.0000 0.0000 1.0000 red" with its line break has 32 characters. The 32000
    // in total are more than the 25000 at which text records were written, yet nothing reaches the
    // file before the flush.
    for (int i = 0; i < 1000; ++i) {
        M_log->addCircle(Logger::SYSTEM, 0.0, 0.0, 1.0, "red");
    }
    EXPECT_EQ(0u, readFile(M_path).size());
    EXPECT_EQ(1000u * 32u, flushed().size());
}

TEST_F(LoggerTest, ClearDropsPendingRecords)
{
    start(Logger::SYSTEM);
    M_log->addText(Logger::SYSTEM, "first");
    M_log->flush();
    M_log->addText(Logger::SYSTEM, "second");
    // Only the buffer is emptied; "first" has already been flushed and stays in the file.
    M_log->clear();
    EXPECT_EQ("10 1 T first\n", flushed());
}

TEST_F(LoggerTest, PrintWritesStraightToTheFile)
{
    start(Logger::SYSTEM);
    M_log->addText(Logger::SYSTEM, "buffered");
    // This bypasses the buffer, so it lands in the file ahead of the record that was added
    // earlier.
    M_log->print("direct\n");
    EXPECT_EQ("direct\n10 1 T buffered\n", flushed());
}

TEST_F(LoggerTest, DestructionWritesWhatRemains)
{
    start(Logger::SYSTEM);
    M_log->addText(Logger::SYSTEM, "last words");
    M_log.reset();
    EXPECT_EQ("10 1 T last words\n", readFile(M_path));
}

TEST_F(LoggerTest, ReopeningWritesPendingRecordsToTheOldFile)
{
    start(Logger::SYSTEM);
    M_log->addText(Logger::SYSTEM, "old");
    // The fixture removes only M_path, so this second file is removed at the end of the test.
    const std::string other = M_path + ".2";
    M_log->open(other.c_str());
    M_log->addText(Logger::SYSTEM, "new");
    M_log->flush();
    EXPECT_EQ("10 1 T old\n", readFile(M_path));
    EXPECT_EQ("10 1 T new\n", readFile(other));
    std::remove(other.c_str());
}

TEST_F(LoggerTest, FailedOpenLeavesNoFile)
{
    M_log->open("/nonexistent-dir/x/y.log");
    M_log->setLogFlag(&M_time, Logger::SYSTEM, true);
    EXPECT_FALSE(M_log->isOpen());
    // With no file open this record and the flush have nowhere to write; the test only requires
    // that both calls return normally.
    M_log->addText(Logger::SYSTEM, "dropped");
    M_log->flush();
}

TEST(DlogTest, ProcessWideLoggerStartsClosedAndSilent)
{
    EXPECT_FALSE(dlog.isOpen());
    EXPECT_FALSE(dlog.isLogFlag(Logger::LEVEL_ANY));
}

}  // namespace
}  // namespace tulk
