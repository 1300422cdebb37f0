/*
 * Checks that errorLine() starts its stderr output with the file's base name, without directories
 * or extension, then a colon and the line number, and that text streamed after it follows
 * directly.
 */
#include <tulk/util/error_line.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ErrorLine, PrefixIsTheFileNameAndLine)
{
    const struct {
        const char * file;
        std::string prefix;
    } cases[] = {
        {"/src/tulk/coach/global_world_model.cpp", "global_world_model:12"},
        {"tulk/common/free_message_parser.h", "free_message_parser:12"},
        {"audio_codec.cpp", "audio_codec:12"},
        {"dir.d/name", "name:12"},
    };
    for (const auto & c : cases) {
        testing::internal::CaptureStderr();
        tulk::errorLine(c.file, 12) << " rest";
        EXPECT_EQ(c.prefix + " rest", testing::internal::GetCapturedStderr()) << c.file;
    }
}

}  // namespace
