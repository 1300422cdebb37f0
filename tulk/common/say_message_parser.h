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

// A ball item: position and velocity in the 31-bit form.
class BallMessageParser : public SayMessageParser {
public:
    explicit BallMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'b'; }
    static int slength() { return 6; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// A pass item: the receiver and the receive position, then the ball.
class PassMessageParser : public SayMessageParser {
public:
    explicit PassMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'p'; }
    static int slength() { return 10; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// An intercept item: the interceptor (1 to 11 teammates, 12 to 22
// opponents) and the number of cycles it needs.
class InterceptMessageParser : public SayMessageParser {
public:
    explicit InterceptMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'i'; }
    static int slength() { return 3; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// The opponent goalie's position and body direction.
class GoalieMessageParser : public SayMessageParser {
public:
    explicit GoalieMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'g'; }
    static int slength() { return 5; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// One player's number, position and body direction.
class OnePlayerMessageParser : public SayMessageParser {
public:
    explicit OnePlayerMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'P'; }
    static int slength() { return 5; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// The ball, then one player as in the one-player item.
class BallPlayerMessageParser : public SayMessageParser {
public:
    explicit BallPlayerMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'B'; }
    static int slength() { return 10; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// The ball and the opponent goalie packed into one number.
class BallGoalieMessageParser : public SayMessageParser {
public:
    explicit BallGoalieMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'G'; }
    static int slength() { return 10; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// A dribble target and the length of the dribble queue.
class DribbleMessageParser : public SayMessageParser {
public:
    explicit DribbleMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'D'; }
    static int slength() { return 4; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// A recovery ratio.
class RecoveryMessageParser : public SayMessageParser {
public:
    explicit RecoveryMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'r'; }
    static int slength() { return 2; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// A stamina ratio.
class StaminaMessageParser : public SayMessageParser {
public:
    explicit StaminaMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 's'; }
    static int slength() { return 2; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// A requested pass position in the 18-bit form.
class PassRequestMessageParser : public SayMessageParser {
public:
    explicit PassRequestMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'h'; }
    static int slength() { return 4; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// The defense line, as a ratio of the band from 52 to 94.
class DefenseLineMessageParser : public SayMessageParser {
public:
    explicit DefenseLineMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'd'; }
    static int slength() { return 2; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// The offside line, as a ratio of the band from 10 to 52.
class OffsideLineMessageParser : public SayMessageParser {
public:
    explicit OffsideLineMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'o'; }
    static int slength() { return 2; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

// A wait request; the header alone is the item.
class WaitRequestMessageParser : public SayMessageParser {
public:
    explicit WaitRequestMessageParser(std::shared_ptr<AudioMemory> memory);

    static char sheader() { return 'w'; }
    static int slength() { return 1; }

    char header() const override { return sheader(); }
    int parse(int sender, const double & dir, const char * msg,
              const GameTime & current) override;

private:
    std::shared_ptr<AudioMemory> M_memory;
};

}  // namespace tulk

#endif
