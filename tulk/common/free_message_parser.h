// The decoder of free-text items of a say message.
//
// An item of N free characters (N from 1 to 9) has the digit N as its header
// and is N + 1 characters long. The text may hold any character, header
// characters of other kinds included; they are taken as text.
#ifndef TULK_COMMON_FREE_MESSAGE_PARSER_H
#define TULK_COMMON_FREE_MESSAGE_PARSER_H

#include <tulk/common/audio_memory.h>
#include <tulk/common/say_message_parser.h>
#include <tulk/game_time.h>
#include <tulk/util/error_line.h>

#include <cstddef>
#include <memory>
#include <string>

namespace tulk {

template <std::size_t N>
class FreeMessageParser : public SayMessageParser {
    static_assert(1 <= N && N <= 9, "a free message holds 1 to 9 characters");

public:
    explicit FreeMessageParser(std::shared_ptr<AudioMemory> memory) : M_memory(memory) {}

    static char sheader() { return static_cast<char>('0' + N); }
    static int slength() { return static_cast<int>(N) + 1; }

    char header() const override { return sheader(); }

    int parse(int sender, const double &, const char * msg, const GameTime & current) override
    {
        if (msg[0] != sheader()) {
            return 0;
        }
        const char * text = msg + 1;
        for (std::size_t i = 0; i < N; ++i) {
            if (text[i] == '\0') {
                errorLine(__FILE__, __LINE__)
                    << " FreeMessageParser: Illegal message length. message=" << text
                    << " must be length " << N << '\n';
                return -1;
            }
        }
        M_memory->setFreeMessage(sender, std::string(text, N), current);
        return slength();
    }

private:
    std::shared_ptr<AudioMemory> M_memory;
};

}  // namespace tulk

#endif
