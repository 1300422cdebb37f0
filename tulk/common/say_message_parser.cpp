#include <tulk/common/say_message_parser.h>

#include <tulk/common/audio_codec.h>
#include <tulk/common/logger.h>
#include <tulk/common/server_param.h>

#include <cstring>
#include <iostream>
#include <string>

namespace tulk {

namespace {

// Whether at least n characters are left at msg; never reads past its end.
bool hasLength(const char * msg, int n)
{
    for (int i = 0; i < n; ++i) {
        if (msg[i] == '\0') {
            return false;
        }
    }
    return true;
}

// Writes one diagnostic line: text, then the damaged part of the message and
// a closing bracket, optionally followed by the part's length.
void report(const char * text, const char * part, bool with_length)
{
    std::cerr << text << part << "]";
    if (with_length) {
        std::cerr << " len = " << std::strlen(part);
    }
    std::cerr << '\n';
}

// Takes the field of k values from the low end of v: returns v mod k and
// leaves v div k.
long long take(long long & v, long long k)
{
    const long long field = v % k;
    v /= k;
    return field;
}

bool decodeValue(const char * chars, int n, long long * value)
{
    return AudioCodec::i().decodeStrToInt64(std::string(chars, n), value);
}

bool decodeBall(const char * chars, Vector2D * pos, Vector2D * vel)
{
    return AudioCodec::i().decodeStr5ToPosVel(std::string(chars, 5), pos, vel);
}

// Four characters: body direction in 12-degree steps, then y and x in
// 0.4 m steps, then the uniform number.
bool decodePlayer(const char * chars, int * unum, Vector2D * pos, AngleDeg * body)
{
    long long v = 0;
    if (!decodeValue(chars, 4, &v)) {
        return false;
    }
    *body = AngleDeg(take(v, 30) * 12.0 - 180.0);
    pos->y = take(v, 170) * 0.4 - 34.0;
    pos->x = take(v, 263) * 0.4 - 52.5;
    *unum = static_cast<int>(take(v, 21)) + 1;
    return true;
}

// The goalie's body direction in degrees, then y and x in 0.1 m steps
// within the box in front of the right-hand goal.
void takeGoalie(long long & v, Vector2D * pos, AngleDeg * body)
{
    *body = AngleDeg(take(v, 360) - 180.0);
    pos->y = take(v, 400) * 0.1 - 20.0;
    pos->x = take(v, 160) * 0.1 + 36.5;
}

// The ratio in the one character after the header, or ERROR_VALUE.
double decodeRate(const char * msg)
{
    return AudioCodec::i().decodeCharToPercentage(msg[1]);
}

}  // namespace

BallMessageParser::BallMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int BallMessageParser::parse(int sender, const double &, const char * msg,
                             const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("***ERROR*** BallMessageParser::parse()" " Illegal ball message [", msg, false);
        dlog.addText(Logger::SENSOR, "BallMessageParser: Illegal ball info [%s]", msg);
        return -1;
    }
    Vector2D pos;
    Vector2D vel;
    if (!decodeBall(msg + 1, &pos, &vel)) {
        report("***ERROR*** BallMessageParser::parse()" " Failed to decode ball [", msg + 1,
               false);
        dlog.addText(Logger::SENSOR, "BallMessageParser: Failed to decode Ball Info [%s]",
                     msg + 1);
        return -1;
    }
    dlog.addText(Logger::SENSOR, "BallMessageParser::parse() success! pos(%.1f %.1f) vel(%.1f %.1f)",
                 pos.x, pos.y, vel.x, vel.y);
    M_memory->setBall(sender, pos, vel, current);
    return slength();
}

PassMessageParser::PassMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int PassMessageParser::parse(int sender, const double &, const char * msg,
                             const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("PassMessageParser::parse()" " Illegal pass pass message [", msg, true);
        dlog.addText(Logger::SENSOR, "PassMessageParser Failed to decode Pass Info [%s]", msg);
        return -1;
    }
    int receiver = 0;
    Vector2D receive_pos;
    if (!AudioCodec::i().decodeStr4ToUnumPos(std::string(msg + 1, 4), &receiver, &receive_pos)) {
        report("PassMessageParser::parse()" " Failed to parse [", msg + 1, false);
        dlog.addText(Logger::SENSOR, "PassMessageParser: Failed to decode Pass Info [%s]",
                     msg + 1);
        return -1;
    }
    Vector2D ball_pos;
    Vector2D ball_vel;
    if (!decodeBall(msg + 5, &ball_pos, &ball_vel)) {
        report("***ERROR*** PassMessageParser::parse()" " Failed to decode ball [", msg + 5,
               false);
        dlog.addText(Logger::SENSOR, "PassMessageParser: Failed to decode Ball Info [%s]",
                     msg + 5);
        return -1;
    }
    dlog.addText(Logger::SENSOR,
                 "PassMessageParser::parse() success! receiver %d recv_pos(%.1f %.1f)"
                 " bpos(%.1f %.1f) bvel(%.1f %.1f)",
                 receiver, receive_pos.x, receive_pos.y, ball_pos.x, ball_pos.y, ball_vel.x,
                 ball_vel.y);
    M_memory->setPass(sender, receiver, receive_pos, current);
    M_memory->setBall(sender, ball_pos, ball_vel, current);
    return slength();
}

InterceptMessageParser::InterceptMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int InterceptMessageParser::parse(int sender, const double &, const char * msg,
                                  const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("InterceptMessageParser::parse()" " Illegal message = [", msg, false);
        dlog.addText(Logger::SENSOR, "AudioSensor: Failed to decode intercept info [%s]", msg);
        return -1;
    }
    const std::map<char, int> & index = AudioCodec::i().charToIntMap();
    std::map<char, int>::const_iterator number = index.find(msg[1]);
    if (number == index.end() || number->second < 1 || 22 < number->second) {
        report("InterceptMessageParser::parse() " " Illegal player number. message = [", msg + 1,
               false);
        dlog.addText(Logger::SENSOR, "InterceptMessageParser: Failed to decode intercept info [%s]",
                     msg + 1);
        return -1;
    }
    std::map<char, int>::const_iterator cycle = index.find(msg[2]);
    if (cycle == index.end()) {
        report("InterceptMessageParser::parse() " " Illegal cycle. message = [", msg + 2, false);
        dlog.addText(Logger::SENSOR, "InterceptMessageParser: Failed to decode intercept info [%s]",
                     msg + 2);
        return -1;
    }
    dlog.addText(Logger::SENSOR, "InterceptMessageParser: success! number=%d cycle=%d",
                 number->second, cycle->second);
    M_memory->setIntercept(sender, number->second, cycle->second, current);
    return slength();
}

GoalieMessageParser::GoalieMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int GoalieMessageParser::parse(int sender, const double &, const char * msg,
                               const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("GoalieMessageParser::parse()." " Illegal message [", msg, true);
        dlog.addText(Logger::SENSOR, "GoalieMessageParser: Failed to decode Goalie Info [%s]", msg);
        return -1;
    }
    long long v = 0;
    if (!decodeValue(msg + 1, 4, &v)) {
        report("GoalieMessageParser::parse()" " Failed to parse [", msg + 1, false);
        dlog.addText(Logger::SENSOR, "GoalieMessageParser: Failed to decode Goalie Info [%s]",
                     msg + 1);
        return -1;
    }
    Vector2D pos;
    AngleDeg body;
    takeGoalie(v, &pos, &body);
    dlog.addText(Logger::SENSOR, "GoalieMessageParser: success! goalie pos = (%.2f %.2f) body = %.1f",
                 pos.x, pos.y, body.degree());
    M_memory->setOpponentGoalie(sender, pos, body, current);
    return slength();
}

OnePlayerMessageParser::OnePlayerMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int OnePlayerMessageParser::parse(int sender, const double &, const char * msg,
                                  const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("OnePlayerMessageParser::parse()" " Illegal message [", msg, true);
        return -1;
    }
    int unum = 0;
    Vector2D pos;
    AngleDeg body;
    if (!decodePlayer(msg + 1, &unum, &pos, &body)) {
        report("OnePlayerMessageParser::parse()" " Failed to parse [", msg + 1, false);
        dlog.addText(Logger::SENSOR, "OnePlayerMessageParser: Failed to decode Player Info [%s]",
                     msg + 1);
        return -1;
    }
    dlog.addText(Logger::SENSOR, "OnePlayerMessageParser: success! unum = %d  pos(%.1f %.1f) body %.1f",
                 unum, pos.x, pos.y, body.degree());
    M_memory->setPlayer(sender, unum, pos, body, current);
    return slength();
}

BallPlayerMessageParser::BallPlayerMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int BallPlayerMessageParser::parse(int sender, const double &, const char * msg,
                                   const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("BallPlayerMessageParser::parse()" " Illegal message [", msg, true);
        return -1;
    }
    Vector2D ball_pos;
    Vector2D ball_vel;
    if (!decodeBall(msg + 1, &ball_pos, &ball_vel)) {
        report("***ERROR*** BallPlayerMessageParser::parse()" " Failed to decode ball [", msg + 1,
               false);
        dlog.addText(Logger::SENSOR, "BallPlayerMessageParser: Failed to decode Ball Info [%s]",
                     msg + 1);
        return -1;
    }
    int unum = 0;
    Vector2D pos;
    AngleDeg body;
    if (!decodePlayer(msg + 6, &unum, &pos, &body)) {
        report("BallPlayerMessageParser::parse()" " Failed to parse [", msg + 6, false);
        dlog.addText(Logger::SENSOR, "BallPlayerMessageParser: Failed to decode Player Info [%s]",
                     msg + 6);
        return -1;
    }
    dlog.addText(Logger::SENSOR,
                 "BallPlayerMessageParser: success!  bpos(%.1f %.1f) bvel(%.1f %.1f)"
                 " unum = %d  pos(%.1f %.1f) body %.1f",
                 ball_pos.x, ball_pos.y, ball_vel.x, ball_vel.y, unum, pos.x, pos.y,
                 body.degree());
    M_memory->setBall(sender, ball_pos, ball_vel, current);
    M_memory->setPlayer(sender, unum, pos, body, current);
    return slength();
}

BallGoalieMessageParser::BallGoalieMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int BallGoalieMessageParser::parse(int sender, const double &, const char * msg,
                                   const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("BallGoalieMessageParser::parse()" " Illegal message [", msg, true);
        return -1;
    }
    long long v = 0;
    if (!decodeValue(msg + 1, 9, &v)) {
        report("BallGoalieMessageParser::parse()" " Failed to parse [", msg + 1, false);
        dlog.addText(Logger::SENSOR, "BallGoalieMessageParser: Failed to decode Goalie Info [%s]",
                     msg + 1);
        return -1;
    }
    const double m = ServerParam::i().ballSpeedMax();
    const double u = 2.0 * m / 63.0;
    Vector2D goalie_pos;
    AngleDeg goalie_body;
    takeGoalie(v, &goalie_pos, &goalie_body);
    Vector2D ball_vel;
    ball_vel.y = take(v, 63) * u - m;
    ball_vel.x = take(v, 63) * u - m;
    Vector2D ball_pos;
    ball_pos.y = take(v, 680) * 0.1 - 34.0;
    ball_pos.x = take(v, 1050) * 0.1 - 52.5;
    dlog.addText(Logger::SENSOR,
                 "BallGoalieMessageParser: success! sender = %d  bpos(%.1f %.1f) bvel(%.1f %.1f)"
                 " gpos(%.1f %.1f) gbody %.1f",
                 sender, ball_pos.x, ball_pos.y, ball_vel.x, ball_vel.y, goalie_pos.x,
                 goalie_pos.y, goalie_body.degree());
    M_memory->setBall(sender, ball_pos, ball_vel, current);
    M_memory->setOpponentGoalie(sender, goalie_pos, goalie_body, current);
    return slength();
}

DribbleMessageParser::DribbleMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int DribbleMessageParser::parse(int sender, const double &, const char * msg,
                                const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("DribbleMessageParser::parse()" " Illegal message [", msg, true);
        return -1;
    }
    long long v = 0;
    if (!decodeValue(msg + 1, 3, &v)) {
        report("DribbleMessageParser::parse()" " Failed to parse [", msg + 1, false);
        dlog.addText(Logger::SENSOR, "DribbleMessageParser: Failed to decode Dribble Info [%s]",
                     msg + 1);
        return -1;
    }
    const int count = static_cast<int>(take(v, 10)) + 1;
    Vector2D target;
    target.y = take(v, 136) * 0.5 - 34.0;
    target.x = v * 0.5 - 52.5;
    dlog.addText(Logger::SENSOR,
                 "DribbleMessageParser: success! sender = %d  target_pos=(%.2f %.2f) count=%d",
                 sender, target.x, target.y, count);
    M_memory->setDribbleTarget(sender, target, count, current);
    return slength();
}

RecoveryMessageParser::RecoveryMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int RecoveryMessageParser::parse(int sender, const double &, const char * msg,
                                 const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("RecoveryMessageParser::parse()" " Illegal message [", msg, false);
        dlog.addText(Logger::SENSOR, "RecoveryMessageParser: Failed to decode Recovery Rate [%s]",
                     msg);
        return -1;
    }
    const double rate = decodeRate(msg);
    if (rate == AudioCodec::ERROR_VALUE) {
        report("RecoveryMessageParser::parser()" " Failed to read recovery rate [", msg + 1,
               false);
        dlog.addText(Logger::SENSOR, "RecoveryMessageParser: Failed to decode Recovery Rate [%s]",
                     msg + 1);
        return -1;
    }
    const ServerParam & sp = ServerParam::i();
    dlog.addText(Logger::SENSOR, "RecoverMessageParser::parse() success! rate=%f recovery=%.3f",
                 rate, (sp.recoverInit() - sp.recoverMin()) * rate + sp.recoverMin());
    M_memory->setRecovery(sender, rate, current);
    return slength();
}

StaminaMessageParser::StaminaMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int StaminaMessageParser::parse(int sender, const double &, const char * msg,
                                const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("StaminaMessageParser::parse()" " Illegal message [", msg, false);
        dlog.addText(Logger::SENSOR, "StaminaMessageParser: Failed to decode Stamina Rate [%s]",
                     msg);
        return -1;
    }
    const double rate = decodeRate(msg);
    if (rate < 0.0 || 1.00001 < rate) {
        report("StaminaMessageParser::parser()" " Failed to read stamina rate [", msg + 1, false);
        dlog.addText(Logger::SENSOR, "StaminaMessageParser: Failed to decode Stamina Rate [%s]",
                     msg + 1);
        return -1;
    }
    dlog.addText(Logger::SENSOR, "StaminaMessageParser::parse() success! rate=%f stamina=%.1f",
                 rate, rate * ServerParam::i().staminaMax());
    M_memory->setStamina(sender, rate, current);
    return slength();
}

PassRequestMessageParser::PassRequestMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int PassRequestMessageParser::parse(int sender, const double &, const char * msg,
                                    const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("PassRequestMessageParser::parse()" " Illegal pass request message [", msg, true);
        return -1;
    }
    Vector2D pos;
    if (!AudioCodec::i().decodeStr3ToPos(std::string(msg + 1, 3), &pos)) {
        report("PassRequestMessage::parse()" " Failed to decode pass request potiiton. [",
               msg + 1, false);
        dlog.addText(Logger::SENSOR, "AudioSensor: Failed to decode hey pass potiiton");
        return -1;
    }
    dlog.addText(Logger::SENSOR,
                 "PassRequestMessageParser: success! sender = %d  request pos = (%.2f %.2f)",
                 sender, pos.x, pos.y);
    M_memory->setPassRequest(sender, pos, current);
    return slength();
}

DefenseLineMessageParser::DefenseLineMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int DefenseLineMessageParser::parse(int sender, const double &, const char * msg,
                                    const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("DefenseLineMessageParser::parse()" " Illegal message [", msg, false);
        dlog.addText(Logger::SENSOR,
                     "DefenseLineMessageParser: Failed to decode Defense Line Info [%s]", msg);
        return -1;
    }
    const double rate = decodeRate(msg);
    if (rate == AudioCodec::ERROR_VALUE) {
        report("DefenseLineMessageParser::parser()" " Failed to read defense line [", msg + 1,
               false);
        dlog.addText(Logger::SENSOR,
                     "DefenseLineMessageParser: Failed to decode Defense Line Info [%s]", msg + 1);
        return -1;
    }
    const double x = rate * 42.0 + 52.0;
    dlog.addText(Logger::SENSOR, "DefenseLineMessageParser::parse() success! x=%.1f rate=%.3f", x,
                 rate);
    M_memory->setDefenseLine(sender, x, current);
    return slength();
}

OffsideLineMessageParser::OffsideLineMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int OffsideLineMessageParser::parse(int sender, const double &, const char * msg,
                                    const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    if (!hasLength(msg, slength())) {
        report("OffsideLineMessageParser::parse()" " Illegal message [", msg, false);
        dlog.addText(Logger::SENSOR,
                     "OffsideLineMessageParser: Failed to decode Offside Line Info [%s]", msg);
        return -1;
    }
    const double rate = decodeRate(msg);
    if (rate == AudioCodec::ERROR_VALUE) {
        std::cerr << "OffsideLineMessageParser::parse()" << " Failed to read offside line" << '\n';
        dlog.addText(Logger::SENSOR,
                     "OffsideLineMessageParser: Failed to decode Offside Line Info [%s]", msg + 1);
        return -1;
    }
    const double x = rate * 42.0 + 10.0;
    dlog.addText(Logger::SENSOR, "OffsideLineMessageParser: success! x=%.1f rate=%.3f", x, rate);
    M_memory->setOffsideLine(sender, x, current);
    return slength();
}

WaitRequestMessageParser::WaitRequestMessageParser(std::shared_ptr<AudioMemory> memory)
    : M_memory(memory)
{
}

int WaitRequestMessageParser::parse(int sender, const double &, const char * msg,
                                    const GameTime & current)
{
    if (msg[0] != sheader()) {
        return 0;
    }
    M_memory->setWaitRequest(sender, current);
    return slength();
}

}  // namespace tulk
