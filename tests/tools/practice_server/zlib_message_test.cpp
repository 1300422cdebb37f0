// The practice server's compression of single messages: a round trip at
// every level, the flushed streams that clients send, and damaged or
// oversized streams refused without harm.

#include "tools/practice_server/zlib_message.h"

#include <gtest/gtest.h>

#include <string>

#include <zlib.h>

namespace {

const std::string TEXT = "(see_global 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0))";

// The text with its terminating zero as one flushed, not ended, stream.
std::string flushedStream(const std::string & text)
{
    z_stream z{};
    deflateInit(&z, 6);
    char out[512];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.c_str()));
    z.avail_in = static_cast<uInt>(text.size() + 1);
    z.next_out = reinterpret_cast<Bytef *>(out);
    z.avail_out = sizeof(out);
    deflate(&z, Z_SYNC_FLUSH);
    const std::string stream(out, sizeof(out) - z.avail_out);
    deflateEnd(&z);
    return stream;
}

TEST(ZlibMessage, RoundTripAtEveryLevel)
{
    const std::string message(TEXT.c_str(), TEXT.size() + 1);
    for (int level = 1; level <= 9; ++level) {
        std::string stream;
        ASSERT_TRUE(practice::deflateMessage(message, level, &stream)) << level;
        EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78) << level;
        std::string back;
        ASSERT_TRUE(practice::inflateMessage(stream, &back)) << level;
        EXPECT_EQ(back, message) << level;
    }
}

TEST(ZlibMessage, ReadsTheFlushedStreamOfAClient)
{
    std::string back;
    ASSERT_TRUE(practice::inflateMessage(flushedStream(TEXT), &back));
    EXPECT_EQ(back, std::string(TEXT.c_str(), TEXT.size() + 1));
}

TEST(ZlibMessage, RefusesDamagedAndOversizedStreams)
{
    std::string out = "kept";
    EXPECT_FALSE(practice::inflateMessage("x\x9c garbage", &out));
    EXPECT_FALSE(practice::inflateMessage("", &out));
    EXPECT_EQ(out, "kept");
    std::string stream;
    ASSERT_TRUE(
        practice::deflateMessage(std::string(practice::MAX_INFLATED_BYTES + 1, '\0'), 9, &stream));
    EXPECT_LT(stream.size(), 5000u);
    EXPECT_FALSE(practice::inflateMessage(stream, &out));
    EXPECT_EQ(out, "kept");
}

}  // namespace
