/*
 * Turns one item of a heard say message into values in the shared audio memory.
 * SayItemParser::parse() matches the header character, bundles text, speaker, time and memory into
 * a SayItem, and calls the decode step given to its constructor. A step with a payload first
 * checks that the item is complete, then decodes the characters after the header, and writes to
 * the memory only when everything has been decoded. Packed numbers are split by repeated take()
 * calls, whose order and moduli define the layout. Failures go through SayItem::fail(), whose
 * false result becomes -1 for the caller.
 */
#include <tulk/common/say_message_parser.h>

#include <tulk/common/audio_codec.h>
#include <tulk/common/logger.h>
#include <tulk/common/server_param.h>

#include <cstring>
#include <iostream>
#include <string>
#include <utility>

namespace tulk {

namespace {

// Whether at least n characters are left at msg; never reads past its end.
bool hasLength(const char * msg, int n)
{
    // The scan stops at the first terminator, so a short text is never read beyond it. A count of
    // zero or less gives true without looking at msg.
    for (int i = 0; i < n; ++i) {
        if (msg[i] == '\0') {
            return false;
        }
    }
    return true;
}

// Takes the field of k values from the low end of v: returns v mod k and
// leaves v div k.
long long take(long long & v, long long k)
{
    // The remainder must be saved before v is divided. With v = 47 and k = 10 the call returns 7
    // and leaves 4, so the next call reads the next higher field.
    const long long field = v % k;
    v /= k;
    return field;
}

// Decodes exactly n characters as one number. The string is built from a pointer and a count and
// does not stop at a terminator, so the caller must have checked the item's length first.
bool decodeValue(const char * chars, int n, long long * value)
{
    return AudioCodec::i().decodeStrToInt64(std::string(chars, n), value);
}

// Reads a fixed five characters at chars, under the same precondition as decodeValue(): the
// completeness check has to come before it.
bool decodeBall(const char * chars, Vector2D * pos, Vector2D * vel)
{
    return AudioCodec::i().decodeStr5ToPosVel(std::string(chars, 5), pos, vel);
}

// Four characters: body direction in 12-degree steps, then y and x in
// 0.4 m steps, then the uniform number.
bool decodePlayer(const char * chars, int * unum, Vector2D * pos, AngleDeg * body)
{
    // The fields come off the low end, so these calls cannot be reordered. For v = 8718455 the
    // body field is 5, giving -120 degrees; then y field 85 gives 0.0, x field 131 gives -0.1, and
    // the remaining 6 gives number 7.
    long long v = 0;
    if (!decodeValue(chars, 4, &v)) {
        return false;
    }
    *body = AngleDeg(take(v, 30) * 12.0 - 180.0);
    // Fields 0 to 169 cover y from -34.0 to 33.6.
    pos->y = take(v, 170) * 0.4 - 34.0;
    // Fields 0 to 262 cover x from -52.5 to 52.3.
    pos->x = take(v, 263) * 0.4 - 52.5;
    *unum = static_cast<int>(take(v, 21)) + 1;
    return true;
}

// The goalie's body direction in degrees, then y and x in 0.1 m steps
// within the box in front of the right-hand goal.
void takeGoalie(long long & v, Vector2D * pos, AngleDeg * body)
{
    *body = AngleDeg(take(v, 360) - 180.0);
    // Body has already been removed from v, so this reads the second field; 0 to 399 covers -20.0
    // to 19.9. For v = 19512180 the body field is 180 (0 degrees), the y field 200 (0.0) and the x
    // field 135 (50.0).
    pos->y = take(v, 400) * 0.1 - 20.0;
    // Fields 0 to 159 cover x from 36.5 to 52.4. Whatever lies above this field stays in v for the
    // caller, which the combined ball and goalie item relies on.
    pos->x = take(v, 160) * 0.1 + 36.5;
}

// The reports of a ratio item: a short item, a character that is no ratio,
// and the debug log line of both.
struct RatioTexts {
    const char * short_text;
    const char * bad_text;
    const char * log;
};

// Reads the ratio (0 to 1) in the one character after the header into
// *ratio; reports a short item or a bad character with texts.
bool readRatio(const SayItem & item, const RatioTexts & texts, double * ratio)
{
    // Completeness is tested first because the ratio character at msg[1] exists only in a whole
    // item.
    if (!item.complete()) {
        return item.fail(texts.short_text, item.msg, false, texts.log);
    }
    *ratio = AudioCodec::i().decodeCharToPercentage(item.msg[1]);
    // The upper bound leaves a little room for rounding, so a ratio that comes out just above 1 is
    // still accepted, and it is passed on without clamping.
    if (*ratio < 0.0 || 1.00001 < *ratio) {
        return item.fail(texts.bad_text, item.msg + 1, false, texts.log);
    }
    return true;
}

}  // namespace

bool SayItem::complete() const
{
    return hasLength(msg, length);
}

bool SayItem::fail(const char * text, const char * part, bool with_length, const char * log) const
{
    // The last character of text decides the format: "Failed [" with part "xy" prints "Failed
    // [xy]", while a text without the closing bracket mark is printed alone. The length test keeps
    // an empty text from being indexed at -1.
    std::cerr << text;
    if (text[0] != '\0' && text[std::strlen(text) - 1] == '[') {
        std::cerr << part << "]";
        if (with_length) {
            // The part runs to the end of the heard text, so this length can include items that
            // follow the damaged one.
            std::cerr << " len = " << std::strlen(part);
        }
    }
    std::cerr << '\n';
    // Here log serves as the format string and part as its argument, so a %s in it shows the
    // offending text. A null log limits the report to std::cerr.
    if (log) {
        dlog.addText(Logger::SENSOR, log, part);
    }
    // The constant result lets a decode step report and leave in a single return statement.
    return false;
}

SayItemParser::SayItemParser(std::shared_ptr<AudioMemory> memory, char header, int length,
                             DecodeStep decode)
    : M_memory(std::move(memory)), M_header(header), M_length(length), M_decode(decode)
{
}

int SayItemParser::parse(int sender, const double &, const char * msg, const GameTime & current)
{
    // An empty text also ends here for a printable header, because its first character is the
    // terminator.
    if (msg[0] != M_header) {
        return 0;
    }
    // The initializers follow the member order of SayItem. The item only refers to current and the
    // memory, so it is valid just for this call, and M_memory must not be null because it is
    // dereferenced before decoding starts.
    const SayItem item = {msg, M_length, sender, current, *M_memory};
    return M_decode(item) ? M_length : -1;
}

// Generates each constructor from the same list that declares the classes, so header and length
// cannot drift apart between the two. A new row in the list needs only a matching decode()
// definition here.
#define TULK_SAY_ITEM_CONSTRUCTOR(Name, header_char, length) \
    Name::Name(std::shared_ptr<AudioMemory> memory) \
        : SayItemParser(std::move(memory), header_char, length, &Name::decode) \
    { \
    }
TULK_SAY_ITEMS(TULK_SAY_ITEM_CONSTRUCTOR)
#undef TULK_SAY_ITEM_CONSTRUCTOR

bool BallMessageParser::decode(const SayItem & item)
{
    if (!item.complete()) {
        return item.fail("***ERROR*** BallMessageParser::parse() Illegal ball message [", item.msg,
                         false, "BallMessageParser: Illegal ball info [%s]");
    }
    Vector2D pos;
    Vector2D vel;
    // The header takes one of the six characters, which leaves the five that decodeBall() reads.
    if (!decodeBall(item.msg + 1, &pos, &vel)) {
        return item.fail("***ERROR*** BallMessageParser::parse() Failed to decode ball [",
                         item.msg + 1, false, "BallMessageParser: Failed to decode Ball Info [%s]");
    }
    dlog.addText(Logger::SENSOR,
                 "BallMessageParser::parse() success! pos(%.1f %.1f) vel(%.1f %.1f)", pos.x, pos.y,
                 vel.x, vel.y);
    item.memory.setBall(item.sender, pos, vel, item.current);
    return true;
}

bool PassMessageParser::decode(const SayItem & item)
{
    if (!item.complete()) {
        return item.fail("PassMessageParser::parse() Illegal pass pass message [", item.msg, true,
                         "PassMessageParser Failed to decode Pass Info [%s]");
    }
    int receiver = 0;
    Vector2D receive_pos;
    // Layout after the header: four characters for receiver and receive position, then five for
    // the ball starting at offset 5, which makes ten in total.
    if (!AudioCodec::i().decodeStr4ToUnumPos(std::string(item.msg + 1, 4), &receiver,
                                             &receive_pos)) {
        return item.fail("PassMessageParser::parse() Failed to parse [", item.msg + 1, false,
                         "PassMessageParser: Failed to decode Pass Info [%s]");
    }
    Vector2D ball_pos;
    Vector2D ball_vel;
    if (!decodeBall(item.msg + 5, &ball_pos, &ball_vel)) {
        return item.fail("***ERROR*** PassMessageParser::parse() Failed to decode ball [",
                         item.msg + 5, false, "PassMessageParser: Failed to decode Ball Info [%s]");
    }
    dlog.addText(Logger::SENSOR,
                 "PassMessageParser::parse() success! receiver %d recv_pos(%.1f %.1f)"
                 " bpos(%.1f %.1f) bvel(%.1f %.1f)",
                 receiver, receive_pos.x, receive_pos.y, ball_pos.x, ball_pos.y, ball_vel.x,
                 ball_vel.y);
    // Both parts are stored only after both have decoded, so a damaged ball also discards a
    // receiver that was read correctly.
    item.memory.setPass(item.sender, receiver, receive_pos, item.current);
    item.memory.setBall(item.sender, ball_pos, ball_vel, item.current);
    return true;
}

bool InterceptMessageParser::decode(const SayItem & item)
{
    if (!item.complete()) {
        return item.fail("InterceptMessageParser::parse() Illegal message = [", item.msg, false,
                         "AudioSensor: Failed to decode intercept info [%s]");
    }
    const char * const log = "InterceptMessageParser: Failed to decode intercept info [%s]";
    const std::map<char, int> & index = AudioCodec::i().charToIntMap();
    std::map<char, int>::const_iterator number = index.find(item.msg[1]);
    // The end() test has to come first, since the iterator may be dereferenced only when the
    // character was found. The value is kept as one number from 1 to 22, with teammates and
    // opponents not yet separated.
    if (number == index.end() || number->second < 1 || 22 < number->second) {
        return item.fail("InterceptMessageParser::parse()  Illegal player number. message = [",
                         item.msg + 1, false, log);
    }
    std::map<char, int>::const_iterator cycle = index.find(item.msg[2]);
    // Any character in the codec's map is accepted as a cycle count; unlike the player number, its
    // value has no range check.
    if (cycle == index.end()) {
        return item.fail("InterceptMessageParser::parse()  Illegal cycle. message = [",
                         item.msg + 2, false, log);
    }
    dlog.addText(Logger::SENSOR, "InterceptMessageParser: success! number=%d cycle=%d",
                 number->second, cycle->second);
    item.memory.setIntercept(item.sender, number->second, cycle->second, item.current);
    return true;
}

bool GoalieMessageParser::decode(const SayItem & item)
{
    const char * const log = "GoalieMessageParser: Failed to decode Goalie Info [%s]";
    if (!item.complete()) {
        return item.fail("GoalieMessageParser::parse(). Illegal message [", item.msg, true, log);
    }
    long long v = 0;
    // The four characters form a single number holding body, y and x, which takeGoalie() then
    // splits.
    if (!decodeValue(item.msg + 1, 4, &v)) {
        return item.fail("GoalieMessageParser::parse() Failed to parse [", item.msg + 1, false,
                         log);
    }
    Vector2D pos;
    AngleDeg body;
    takeGoalie(v, &pos, &body);
    dlog.addText(Logger::SENSOR,
                 "GoalieMessageParser: success! goalie pos = (%.2f %.2f) body = %.1f", pos.x, pos.y,
                 body.degree());
    item.memory.setOpponentGoalie(item.sender, pos, body, item.current);
    return true;
}

bool OnePlayerMessageParser::decode(const SayItem & item)
{
    if (!item.complete()) {
        return item.fail("OnePlayerMessageParser::parse() Illegal message [", item.msg, true,
                         nullptr);
    }
    int unum = 0;
    Vector2D pos;
    AngleDeg body;
    // The player block starts right after the header and uses the remaining four of the item's
    // five characters.
    if (!decodePlayer(item.msg + 1, &unum, &pos, &body)) {
        return item.fail("OnePlayerMessageParser::parse() Failed to parse [", item.msg + 1, false,
                         "OnePlayerMessageParser: Failed to decode Player Info [%s]");
    }
    dlog.addText(Logger::SENSOR,
                 "OnePlayerMessageParser: success! unum = %d  pos(%.1f %.1f) body %.1f", unum,
                 pos.x, pos.y, body.degree());
    item.memory.setPlayer(item.sender, unum, pos, body, item.current);
    return true;
}

bool BallPlayerMessageParser::decode(const SayItem & item)
{
    if (!item.complete()) {
        return item.fail("BallPlayerMessageParser::parse() Illegal message [", item.msg, true,
                         nullptr);
    }
    Vector2D ball_pos;
    Vector2D ball_vel;
    if (!decodeBall(item.msg + 1, &ball_pos, &ball_vel)) {
        return item.fail("***ERROR*** BallPlayerMessageParser::parse() Failed to decode ball [",
                         item.msg + 1, false,
                         "BallPlayerMessageParser: Failed to decode Ball Info [%s]");
    }
    int unum = 0;
    Vector2D pos;
    AngleDeg body;
    // The header and the five ball characters occupy offsets 0 to 5, so the player block begins at
    // 6.
    if (!decodePlayer(item.msg + 6, &unum, &pos, &body)) {
        return item.fail("BallPlayerMessageParser::parse() Failed to parse [", item.msg + 6, false,
                         "BallPlayerMessageParser: Failed to decode Player Info [%s]");
    }
    dlog.addText(Logger::SENSOR,
                 "BallPlayerMessageParser: success!  bpos(%.1f %.1f) bvel(%.1f %.1f)"
                 " unum = %d  pos(%.1f %.1f) body %.1f",
                 ball_pos.x, ball_pos.y, ball_vel.x, ball_vel.y, unum, pos.x, pos.y, body.degree());
    item.memory.setBall(item.sender, ball_pos, ball_vel, item.current);
    item.memory.setPlayer(item.sender, unum, pos, body, item.current);
    return true;
}

bool BallGoalieMessageParser::decode(const SayItem & item)
{
    if (!item.complete()) {
        return item.fail("BallGoalieMessageParser::parse() Illegal message [", item.msg, true,
                         nullptr);
    }
    long long v = 0;
    // Nine characters carry seven fields in one number. The product of their moduli is about
    // 6.5e16, which fits in a 64-bit integer.
    if (!decodeValue(item.msg + 1, 9, &v)) {
        return item.fail("BallGoalieMessageParser::parse() Failed to parse [", item.msg + 1, false,
                         "BallGoalieMessageParser: Failed to decode Goalie Info [%s]");
    }
    const double m = ServerParam::i().ballSpeedMax();
    // One velocity step is 1/63 of the span from -m to m. With m = 3, field 0 gives -3 and field
    // 42 gives 42 * 6 / 63 - 3 = 1; the highest field, 62, stays one step below m.
    const double u = 2.0 * m / 63.0;
    Vector2D goalie_pos;
    AngleDeg goalie_body;
    // The goalie occupies the lowest fields and must be taken before the ball's velocity and
    // position, or every later value would be read from the wrong place.
    takeGoalie(v, &goalie_pos, &goalie_body);
    Vector2D ball_vel;
    ball_vel.y = take(v, 63) * u - m;
    ball_vel.x = take(v, 63) * u - m;
    Vector2D ball_pos;
    // Position uses 0.1 m steps: 680 values for y reach 33.9, and 1050 values for x reach 52.4.
    ball_pos.y = take(v, 680) * 0.1 - 34.0;
    ball_pos.x = take(v, 1050) * 0.1 - 52.5;
    dlog.addText(Logger::SENSOR,
                 "BallGoalieMessageParser: success! sender = %d  bpos(%.1f %.1f) bvel(%.1f %.1f)"
                 " gpos(%.1f %.1f) gbody %.1f",
                 item.sender, ball_pos.x, ball_pos.y, ball_vel.x, ball_vel.y, goalie_pos.x,
                 goalie_pos.y, goalie_body.degree());
    item.memory.setBall(item.sender, ball_pos, ball_vel, item.current);
    item.memory.setOpponentGoalie(item.sender, goalie_pos, goalie_body, item.current);
    return true;
}

bool DribbleMessageParser::decode(const SayItem & item)
{
    if (!item.complete()) {
        return item.fail("DribbleMessageParser::parse() Illegal message [", item.msg, true,
                         nullptr);
    }
    long long v = 0;
    if (!decodeValue(item.msg + 1, 3, &v)) {
        return item.fail("DribbleMessageParser::parse() Failed to parse [", item.msg + 1, false,
                         "DribbleMessageParser: Failed to decode Dribble Info [%s]");
    }
    // The stored field is one less than the count, so 0 to 9 stands for 1 to 10. For v = 143483
    // the count is 4, the y field 68 gives 0.0 and the remaining 105 gives x = 0.0.
    const int count = static_cast<int>(take(v, 10)) + 1;
    Vector2D target;
    target.y = take(v, 136) * 0.5 - 34.0;
    // The x field is the topmost one, so it is simply what remains of v after the other two are
    // taken.
    target.x = v * 0.5 - 52.5;
    dlog.addText(Logger::SENSOR,
                 "DribbleMessageParser: success! sender = %d  target_pos=(%.2f %.2f) count=%d",
                 item.sender, target.x, target.y, count);
    item.memory.setDribbleTarget(item.sender, target, count, item.current);
    return true;
}

bool PassRequestMessageParser::decode(const SayItem & item)
{
    if (!item.complete()) {
        return item.fail("PassRequestMessageParser::parse() Illegal pass request message [",
                         item.msg, true, nullptr);
    }
    Vector2D pos;
    // Three characters after the header hold the position, and the codec does the whole
    // conversion, so there are no fields to split here.
    if (!AudioCodec::i().decodeStr3ToPos(std::string(item.msg + 1, 3), &pos)) {
        return item.fail("PassRequestMessage::parse() Failed to decode pass request potiiton. [",
                         item.msg + 1, false, "AudioSensor: Failed to decode hey pass potiiton");
    }
    dlog.addText(Logger::SENSOR,
                 "PassRequestMessageParser: success! sender = %d  request pos = (%.2f %.2f)",
                 item.sender, pos.x, pos.y);
    item.memory.setPassRequest(item.sender, pos, item.current);
    return true;
}

bool RecoveryMessageParser::decode(const SayItem & item)
{
    double rate = 0.0;
    if (!readRatio(item,
                   {"RecoveryMessageParser::parse() Illegal message [",
                    "RecoveryMessageParser::parser() Failed to read recovery rate [",
                    "RecoveryMessageParser: Failed to decode Recovery Rate [%s]"},
                   &rate)) {
        return false;
    }
    // The server parameters serve only the log line, which shows the recovery value between
    // minimum and initial. The memory receives the bare ratio.
    const ServerParam & sp = ServerParam::i();
    dlog.addText(Logger::SENSOR, "RecoverMessageParser::parse() success! rate=%f recovery=%.3f",
                 rate, (sp.recoverInit() - sp.recoverMin()) * rate + sp.recoverMin());
    item.memory.setRecovery(item.sender, rate, item.current);
    return true;
}

bool StaminaMessageParser::decode(const SayItem & item)
{
    double rate = 0.0;
    if (!readRatio(item,
                   {"StaminaMessageParser::parse() Illegal message [",
                    "StaminaMessageParser::parser() Failed to read stamina rate [",
                    "StaminaMessageParser: Failed to decode Stamina Rate [%s]"},
                   &rate)) {
        return false;
    }
    dlog.addText(Logger::SENSOR, "StaminaMessageParser::parse() success! rate=%f stamina=%.1f",
                 rate, rate * ServerParam::i().staminaMax());
    // As with recovery, the ratio itself is stored; the product with the maximum stamina appears
    // only in the log.
    item.memory.setStamina(item.sender, rate, item.current);
    return true;
}

bool DefenseLineMessageParser::decode(const SayItem & item)
{
    double rate = 0.0;
    if (!readRatio(item,
                   {"DefenseLineMessageParser::parse() Illegal message [",
                    "DefenseLineMessageParser::parser() Failed to read defense line [",
                    "DefenseLineMessageParser: Failed to decode Defense Line Info [%s]"},
                   &rate)) {
        return false;
    }
    // Unlike the recovery and stamina items, this one stores the converted coordinate: a ratio of
    // 0.25 becomes 62.5.
    const double x = rate * 42.0 + 52.0;
    dlog.addText(Logger::SENSOR, "DefenseLineMessageParser::parse() success! x=%.1f rate=%.3f", x,
                 rate);
    item.memory.setDefenseLine(item.sender, x, item.current);
    return true;
}

bool OffsideLineMessageParser::decode(const SayItem & item)
{
    double rate = 0.0;
    if (!readRatio(item,
                   {"OffsideLineMessageParser::parse() Illegal message [",
                    "OffsideLineMessageParser::parse() Failed to read offside line",
                    "OffsideLineMessageParser: Failed to decode Offside Line Info [%s]"},
                   &rate)) {
        return false;
    }
    // The band has the same width of 42 as for the defense line but starts at 10, so a ratio of
    // 0.5 becomes 31.
    const double x = rate * 42.0 + 10.0;
    dlog.addText(Logger::SENSOR, "OffsideLineMessageParser: success! x=%.1f rate=%.3f", x, rate);
    item.memory.setOffsideLine(item.sender, x, item.current);
    return true;
}

bool WaitRequestMessageParser::decode(const SayItem & item)
{
    // No completeness check is needed: the item is one character long, and parse() has already
    // matched it as the header.
    item.memory.setWaitRequest(item.sender, item.current);
    return true;
}

}  // namespace tulk
