// The commands the coach sends to the simulation server. Each kind is a small
// class that knows its protocol keyword and writes its parenthesised text onto
// a stream; the agent writes a command into a string and sends that string as
// one datagram. A command that fails its checks writes nothing, so the agent
// sends nothing for it.
#ifndef TULK_COACH_COACH_COMMAND_H
#define TULK_COACH_COACH_COMMAND_H

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tulk {

class CoachCommand {
public:
    enum Type {
        INIT,
        BYE,
        CHECK_BALL,
        LOOK,
        TEAM_NAMES,
        EYE,
        CHANGE_PLAYER_TYPE,
        CHANGE_PLAYER_TYPES,
        SAY,
        TEAM_GRAPHIC,
        COMPRESSION,
        DONE,
        ILLEGAL
    };

    virtual ~CoachCommand() {}

    virtual Type type() const = 0;
    virtual std::ostream & toStr(std::ostream & to) const = 0;
    virtual std::string name() const = 0;

protected:
    CoachCommand() {}
};

// "(init TEAM [COACH] (version V))"
class CoachInitCommand : public CoachCommand {
public:
    CoachInitCommand(const std::string & team_name, const double & version,
                     const std::string & coach_name);

    Type type() const override { return INIT; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "init"; }

private:
    std::string M_team_name;
    double M_version;
    std::string M_coach_name;
};

class CoachByeCommand : public CoachCommand {
public:
    Type type() const override { return BYE; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "bye"; }
};

class CoachCheckBallCommand : public CoachCommand {
public:
    Type type() const override { return CHECK_BALL; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "check_ball"; }
};

class CoachLookCommand : public CoachCommand {
public:
    Type type() const override { return LOOK; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "look"; }
};

class CoachTeamNamesCommand : public CoachCommand {
public:
    Type type() const override { return TEAM_NAMES; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "team_names"; }
};

// "(eye on)" or "(eye off)": whether the server sends a global view every cycle.
class CoachEyeCommand : public CoachCommand {
public:
    explicit CoachEyeCommand(bool on) : M_on(on) {}

    Type type() const override { return EYE; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "eye"; }

private:
    bool M_on;
};

// One substitution. A type id outside the known types writes nothing.
class CoachChangePlayerTypeCommand : public CoachCommand {
public:
    CoachChangePlayerTypeCommand(int unum, int type) : M_unum(unum), M_type(type) {}

    Type type() const override { return CHANGE_PLAYER_TYPE; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "change_player_type"; }

private:
    int M_unum;
    int M_type;
};

// Several substitutions in one command; each uniform number occurs once.
class CoachChangePlayerTypesCommand : public CoachCommand {
public:
    CoachChangePlayerTypesCommand(int unum, int type);
    explicit CoachChangePlayerTypesCommand(const std::vector<std::pair<int, int>> & types);

    // Checks and registers one (unum, type) pair; a repeated unum replaces
    // the earlier type in place.
    void add(int unum, int type);

    Type type() const override { return CHANGE_PLAYER_TYPES; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "change_player_types"; }

private:
    std::vector<std::pair<int, int>> M_types;
};

// "(say MSG)", the free-form message of the older protocols. The message is
// referred to, not copied: it must outlive the command.
class CoachSayCommand : public CoachCommand {
public:
    explicit CoachSayCommand(const std::string & msg) : M_clang_msg(msg) {}

    Type type() const override { return SAY; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "say"; }

private:
    const std::string & M_clang_msg;
};

// One 8 x 8 tile of the team logo; longer input is cut to the tile's size.
class CoachTeamGraphicCommand : public CoachCommand {
public:
    CoachTeamGraphicCommand(unsigned int x, unsigned int y,
                            const std::vector<std::string> & xpm_lines);

    Type type() const override { return TEAM_GRAPHIC; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "team_graphic"; }

private:
    unsigned int M_x;
    unsigned int M_y;
    std::vector<std::string> M_xpm_lines;
};

class CoachCompressionCommand : public CoachCommand {
public:
    explicit CoachCompressionCommand(int level) : M_level(level) {}

    Type type() const override { return COMPRESSION; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "compression"; }

private:
    int M_level;
};

// The answer to the server's "(think)" once the decision is taken.
class CoachDoneCommand : public CoachCommand {
public:
    Type type() const override { return DONE; }
    std::ostream & toStr(std::ostream & to) const override;
    std::string name() const override { return "done"; }
};

}  // namespace tulk

#endif
