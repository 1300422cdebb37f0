/*
 * Checks the compression of single messages with zlib, where one compressor or decompressor object
 * serves many messages but each message must stand alone. Text is packed by GZCompressor and
 * unpacked either by a plain zlib stream, which checks the compressor independently, or by
 * GZDecompressor. Several tests send small, large, damaged and whole messages through the same
 * object in turn, because anything it kept from one could spoil the next.
 */
#include <tulk/gz/gzcompressor.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace tulk {
namespace {

// Inflates data with a brand-new zlib stream, as a peer that knows nothing of
// earlier messages would.
std::string inflateAlone(const std::string & data)
{
    z_stream stream;
    // The zeroed allocator fields make zlib use its own malloc and free, and inflateInit reads
    // them, so this has to come first.
    std::memset(&stream, 0, sizeof(stream));
    EXPECT_EQ(Z_OK, inflateInit(&stream));
    std::string out;
    char buf[4096];
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int result = Z_OK;
    // Each pass empties the buffer, so 5000 bytes come out as 4096 and then 904. A message that
    // was flushed but not finished has no end mark; the loop then stops with Z_BUF_ERROR once a
    // call can make no progress.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buf);
        stream.avail_out = sizeof(buf);
        result = inflate(&stream, Z_SYNC_FLUSH);
        out.append(buf, sizeof(buf) - stream.avail_out);
    }
    EXPECT_TRUE(result == Z_BUF_ERROR || result == Z_STREAM_END) << result;
    inflateEnd(&stream);
    return out;
}

std::string randomBytes(size_t size)
{
    // The fixed seed gives the same bytes on every run, and a longer result begins with the bytes
    // of a shorter one.
    std::mt19937 gen(12345);
    std::string s(size, '\0');
    for (char & c : s) {
        c = static_cast<char>(gen() & 0xff);
    }
    return s;
}

std::string compressed(GZCompressor & gz, const std::string & text)
{
    std::string out;
    gz.compress(text.data(), static_cast<int>(text.size()), out);
    return out;
}

TEST(GZCompressorTest, EveryMessageInflatesAloneWithAFreshInflater)
{
    GZCompressor gz(6);
    const std::string first = "(see_global 100 ((b) 0 0 0 0))";
    const std::string second = "(hear 100 referee play_on)";

    // Both messages are packed before either is unpacked. If the second referred back to the first
    // or lacked its own header, the fresh stream could not read it.
    const std::string a = compressed(gz, first);
    const std::string b = compressed(gz, second);

    EXPECT_EQ(first, inflateAlone(a));
    EXPECT_EQ(second, inflateAlone(b));
}

TEST(GZCompressorTest, MessageBiggerThanTheFirstBufferComesOutWhole)
{
    GZCompressor gz(9);
    // The first message sizes the buffer at a few dozen bytes; the random
    // one that follows cannot shrink and needs many growth steps.
    const std::string small = "(done)";
    const std::string big = randomBytes(50000);

    EXPECT_EQ(small, inflateAlone(compressed(gz, small)));
    std::string out;
    // Z_BUF_ERROR is no failure here: zlib returns it when a further call finds nothing left to
    // do, and the output is shown to be whole below.
    EXPECT_EQ(Z_BUF_ERROR, gz.compress(big.data(), static_cast<int>(big.size()), out));
    EXPECT_GT(out.size(), big.size());
    EXPECT_EQ(big, inflateAlone(out));
    EXPECT_EQ(small, inflateAlone(compressed(gz, small)));
}

TEST(GZCompressorTest, LevelAboveNineIsUsedAsNine)
{
    GZCompressor nine(9);
    GZCompressor twelve(12);
    const std::string text = std::string(300, 'a') + "(change_player_type 3 7)" + randomBytes(200);

    const std::string expected = compressed(nine, text);
    // Two empty strings would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, compressed(twelve, text));
    // zlib itself rejects levels above 9, so the limit has to be applied here as well as in the
    // constructor.
    EXPECT_EQ(Z_OK, twelve.setLevel(12));
    EXPECT_EQ(expected, compressed(twelve, text));
}

TEST(GZCompressorTest, SetLevelChangesTheOutputOfTheNextMessage)
{
    GZCompressor gz(9);
    const std::string text(2000, 'x');
    const std::string packed = compressed(gz, text);

    // Level 0 stores the bytes without packing them, so the output exceeds the 2000 bytes of text,
    // while level 9 shrinks the repeated letter to a small fraction.
    EXPECT_EQ(Z_OK, gz.setLevel(0));
    const std::string stored = compressed(gz, text);

    EXPECT_GT(stored.size(), packed.size());
    EXPECT_EQ(text, inflateAlone(stored));
}

TEST(GZDecompressorTest, InflatesMessagesOfAnySize)
{
    GZCompressor gz(6);
    GZDecompressor gunzip;
    const std::string texts[] = {
        "(think)", std::string(40000, 'r'), randomBytes(20000), std::string("a\0b", 3), "",
    };

    for (const std::string & text : texts) {
        const std::string packed = compressed(gz, text);
        std::string out;
        gunzip.decompress(packed.data(), static_cast<int>(packed.size()), out);
        EXPECT_EQ(text, out);
    }
}

TEST(GZDecompressorTest, DamagedInputGivesWhatInflatedBeforeTheDamage)
{
    // At level 0 the text lies unpacked in the stream, so a cut message still yields a true
    // beginning of it.
    GZCompressor gz(0);
    GZDecompressor gunzip;
    const std::string text = randomBytes(3000);
    const std::string packed = compressed(gz, text);

    struct Case {
        const char * name;
        std::string data;
    };
    std::string corrupt_header = packed;
    // The low four bits of the first byte name the method; 15 is not deflate, which is 8, so zlib
    // refuses the header.
    corrupt_header[0] = 0x7f;
    std::string corrupt_block = packed;
    // Two header bytes come first, so this one opens the first block: 0x06 is binary 110, a
    // last-block bit of 0 and the type 11.
    corrupt_block[2] = static_cast<char>(0x06);  // reserved block type
    const Case cases[] = {
        {"cut in the middle", packed.substr(0, packed.size() / 2)},
        {"bad header", corrupt_header},
        {"bad block type", corrupt_block},
        {"noise", randomBytes(8192)},
        {"one byte", std::string(1, 'x')},
        {"empty", std::string()},
    };

    for (const Case & c : cases) {
        // The old content must go: left in place, it would fail the prefix check below.
        std::string out = "old";
        gunzip.decompress(c.data.data(), static_cast<int>(c.data.size()), out);
        EXPECT_EQ(text.substr(0, out.size()), out) << c.name;
        EXPECT_LT(out.size(), text.size()) << c.name;
    }

    // The stream recovers for the next message.
    std::string out;
    gunzip.decompress(packed.data(), static_cast<int>(packed.size()), out);
    EXPECT_EQ(text, out);
}

TEST(GZDecompressorTest, EmptyFirstMessageLeavesABufferThatStillGrows)
{
    GZDecompressor gunzip;
    std::string out = "old";
    // A buffer sized from this input could have no bytes at all, and doubling zero would not make
    // room for the 5000 that follow.
    gunzip.decompress("", 0, out);
    EXPECT_EQ("", out);

    GZCompressor gz(6);
    const std::string text(5000, 'z');
    const std::string packed = compressed(gz, text);
    gunzip.decompress(packed.data(), static_cast<int>(packed.size()), out);
    EXPECT_EQ(text, out);
}

TEST(GZDecompressorTest, SizeBeyondWhatZlibTakesIsRefused)
{
    GZDecompressor gunzip;
    GZCompressor gz(6);
    std::string out = "old";
    // zlib counts its input in a uInt, which on 64-bit platforms cannot hold this size. The call
    // must return before reading, as only three characters are there.
    const size_t huge = std::numeric_limits<size_t>::max();
    EXPECT_EQ(Z_STREAM_ERROR, gunzip.decompress("abc", huge, out));
    EXPECT_EQ("", out);
    EXPECT_EQ(Z_STREAM_ERROR, gz.compress("abc", huge - 2, out));
    EXPECT_EQ("", out);
}

TEST(GZDecompressorTest, OutputStopsAtItsLimit)
{
    GZCompressor gz(9);
    GZDecompressor gunzip(8192);
    // A few hundred bytes that inflate to 3 MB.
    const std::string bomb = compressed(gz, std::string(3000000, '('));
    // The packed input is itself below the limit, so only the size of the output can cause the
    // stop.
    ASSERT_LT(bomb.size(), 8192u);
    std::string out;
    // Z_MEM_ERROR reports the stop, and the 8192 bytes inflated up to then are still handed over.
    EXPECT_EQ(Z_MEM_ERROR, gunzip.decompress(bomb.data(), bomb.size(), out));
    EXPECT_EQ(std::string(8192, '('), out);

    // The limit holds for every message; one within it comes out whole.
    const std::string text = randomBytes(8000);
    const std::string packed = compressed(gz, text);
    // These 8000 bytes fit the limit, and the stop before them must leave nothing behind in the
    // object.
    EXPECT_NE(Z_MEM_ERROR, gunzip.decompress(packed.data(), packed.size(), out));
    EXPECT_EQ(text, out);
    EXPECT_EQ(Z_MEM_ERROR, gunzip.decompress(bomb.data(), bomb.size(), out));
    EXPECT_EQ(8192u, out.size());
}

}  // namespace
}  // namespace tulk
