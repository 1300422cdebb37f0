// The decoders of the items that make up a player's say message.
//
// A say message is a string over the codec's alphabet made of items written
// back to back. Each item starts with a one-character header naming its kind
// and has a fixed length, header included. The audio sensor looks up the
// parser registered for an item's header, lets it decode the item into the
// shared audio memory, and moves on by the length the parser returns.
#ifndef TULK_COMMON_SAY_MESSAGE_PARSER_H
#define TULK_COMMON_SAY_MESSAGE_PARSER_H

#include <tulk/common/audio_memory.h>
#include <tulk/game_time.h>

#include <memory>

namespace tulk {

class SayMessageParser {
public:
    virtual ~SayMessageParser() {}

    // The header character of the items this parser reads.
    virtual char header() const = 0;

    // Decodes the item at msg, which points at its header character inside
    // the heard text (the rest of the text follows), and stores the result
    // stamped with current. sender is the speaker's uniform number and dir
    // the direction it was heard from. Returns 0 if msg does not start with
    // this parser's header, -1 for a malformed item (reported, nothing
    // stored), otherwise the item's length.
    virtual int parse(int sender, const double & dir, const char * msg,
                      const GameTime & current) = 0;

protected:
    SayMessageParser() {}

private:
    SayMessageParser(const SayMessageParser &) = delete;
    SayMessageParser & operator=(const SayMessageParser &) = delete;
};

// One item handed to a decode step: the text at its header character (the
// rest of the heard text follows), the item's length, the speaker and when
// it was heard, and the memory the decoded values go to.
struct SayItem {
    const char * msg;
    int length;
    int sender;
    const GameTime & current;
    AudioMemory & memory;

    // Whether the text holds the whole item; never reads past its end.
    bool complete() const;

    // Reports a damaged item and returns false: a line of text on
    // std::cerr, where a text that ends in '[' is followed by part and "]",
    // then by " len = " and the length of part when with_length; then log,
    // formatted with part, in the debug log unless log is null.
    bool fail(const char * text, const char * part, bool with_length, const char * log) const;
};

// A parser of one kind of item, driven by its header character, its length
// and its decode step.
class SayItemParser : public SayMessageParser {
public:
    // Decodes a whole item into item.memory and returns true, or reports
    // why it cannot (see SayItem::fail) and stores nothing. An item that is
    // not complete() is handed over too, for the step to report it.
    typedef bool (*DecodeStep)(const SayItem & item);

    char header() const override { return M_header; }

    // 0 for another header, the length once decode succeeds, otherwise -1.
    int parse(int sender, const double & dir, const char * msg, const GameTime & current) override;

protected:
    SayItemParser(std::shared_ptr<AudioMemory> memory, char header, int length, DecodeStep decode);

private:
    std::shared_ptr<AudioMemory> M_memory;
    char M_header;
    int M_length;
    DecodeStep M_decode;
};

// The kinds of item: X(parser class, header character, length). Each class
// has its header and length as sheader() and slength(), and its decode step.
#define TULK_SAY_ITEMS(X) \
    /* A ball item: position and velocity in the 31-bit form. */ \
    X(BallMessageParser, 'b', 6) \
    /* A pass item: the receiver and the receive position, then the ball. */ \
    X(PassMessageParser, 'p', 10) \
    /* An intercept item: the interceptor (1 to 11 teammates, 12 to 22 \
       opponents) and the number of cycles it needs. */ \
    X(InterceptMessageParser, 'i', 3) \
    /* The opponent goalie's position and body direction. */ \
    X(GoalieMessageParser, 'g', 5) \
    /* One player's number, position and body direction. */ \
    X(OnePlayerMessageParser, 'P', 5) \
    /* The ball, then one player as in the one-player item. */ \
    X(BallPlayerMessageParser, 'B', 10) \
    /* The ball and the opponent goalie packed into one number. */ \
    X(BallGoalieMessageParser, 'G', 10) \
    /* A dribble target and the length of the dribble queue. */ \
    X(DribbleMessageParser, 'D', 4) \
    /* A recovery ratio. */ \
    X(RecoveryMessageParser, 'r', 2) \
    /* A stamina ratio. */ \
    X(StaminaMessageParser, 's', 2) \
    /* A requested pass position in the 18-bit form. */ \
    X(PassRequestMessageParser, 'h', 4) \
    /* The defense line, as a ratio of the band from 52 to 94. */ \
    X(DefenseLineMessageParser, 'd', 2) \
    /* The offside line, as a ratio of the band from 10 to 52. */ \
    X(OffsideLineMessageParser, 'o', 2) \
    /* A wait request; the header alone is the item. */ \
    X(WaitRequestMessageParser, 'w', 1)

#define TULK_SAY_ITEM_PARSER(Name, header_char, length) \
    class Name : public SayItemParser { \
    public: \
        explicit Name(std::shared_ptr<AudioMemory> memory); \
        static char sheader() { return header_char; } \
        static int slength() { return length; } \
\
    private: \
        static bool decode(const SayItem & item); \
    };
TULK_SAY_ITEMS(TULK_SAY_ITEM_PARSER)
#undef TULK_SAY_ITEM_PARSER

}  // namespace tulk

#endif
