/*
 * Writes each coach command as one parenthesised text, with the checks spread over two moments.
 * Lists of substitutions and logo tiles are checked or cut while the command is built; a single
 * substitution is checked when it is written. A refused command reports on the standard error
 * stream and hands the output stream back untouched, so the caller recognises it by the missing
 * text. Type ids are compared with the PlayerParam singleton at each check, so the outcome depends
 * on what it holds then.
 */
#include <tulk/coach/coach_command.h>

#include <tulk/common/player_param.h>

#include <iostream>

namespace tulk {

namespace {

const std::size_t TILE_LINES = 8;
const std::size_t TILE_LINE_LENGTH = 8;

// Ids count from 0, so with 18 types 0 to 17 pass and 18 fails.
bool isValidType(int type)
{
    return 0 <= type && type < PlayerParam::i().playerTypes();
}

bool isValidUnum(int unum)
{
    return 1 <= unum && unum <= 11;
}

}  // namespace

CoachInitCommand::CoachInitCommand(const std::string & team_name, const double & version,
                                   const std::string & coach_name)
    : M_team_name(team_name), M_version(version), M_coach_name(coach_name)
{
}

std::ostream & CoachInitCommand::toStr(std::ostream & to) const
{
    // The optional coach name goes between team and version: team A, coach B and version 9.4 give
    // "(init A B (version 9.4))".
    to << "(init " << M_team_name;
    if (!M_coach_name.empty()) {
        to << ' ' << M_coach_name;
    }
    return to << " (version " << M_version << "))";
}

std::ostream & CoachByeCommand::toStr(std::ostream & to) const
{
    return to << "(bye)";
}

std::ostream & CoachCheckBallCommand::toStr(std::ostream & to) const
{
    return to << "(check_ball)";
}

std::ostream & CoachLookCommand::toStr(std::ostream & to) const
{
    return to << "(look)";
}

std::ostream & CoachTeamNamesCommand::toStr(std::ostream & to) const
{
    return to << "(team_names)";
}

std::ostream & CoachEyeCommand::toStr(std::ostream & to) const
{
    return to << (M_on ? "(eye on)" : "(eye off)");
}

std::ostream & CoachChangePlayerTypeCommand::toStr(std::ostream & to) const
{
    if (!isValidType(M_type)) {
        std::cerr << "CoachChangePlayerTypeCommand: illegal type Id" << M_type << std::endl;
        return to;
    }
    return to << "(change_player_type " << M_unum << ' ' << M_type << ')';
}

CoachChangePlayerTypesCommand::CoachChangePlayerTypesCommand(int unum, int type)
{
    add(unum, type);
}

CoachChangePlayerTypesCommand::CoachChangePlayerTypesCommand(
    const std::vector<std::pair<int, int>> & types)
{
    M_types.reserve(types.size());
    // Each pair goes through add(), so a bad one is reported and left out while the others stay;
    // if none is left, toStr() writes nothing.
    for (const std::pair<int, int> & p : types) {
        add(p.first, p.second);
    }
}

void CoachChangePlayerTypesCommand::add(int unum, int type)
{
    if (!isValidUnum(unum)) {
        std::cerr << "CoachChangePlayerTypesCommand::add() Illegal player number " << unum
                  << std::endl;
        return;
    }
    if (!isValidType(type)) {
        std::cerr << "CoachChangePlayerTypesCommand::add() Illegal player type id " << type
                  << std::endl;
        return;
    }
    // This search keeps the numbers unique and in order of first entry: (3,1), (5,2), (3,4) end as
    // (3,4), (5,2).
    for (std::pair<int, int> & p : M_types) {
        if (p.first == unum) {
            std::cerr << "CoachChangePlayerTypesCommand::add() unum " << unum
                      << " is already registered. overwritten." << std::endl;
            p.second = type;
            return;
        }
    }
    M_types.push_back(std::make_pair(unum, type));
}

std::ostream & CoachChangePlayerTypesCommand::toStr(std::ostream & to) const
{
    if (M_types.empty()) {
        std::cerr << "CoachChangePlayerTypesCommand::toStr()  Empty data!" << std::endl;
        return to;
    }
    to << "(change_player_types ";
    for (const std::pair<int, int> & p : M_types) {
        // The type count is read afresh here, so a pair that add() accepted is skipped if its type
        // is no longer below the count.
        if (isValidUnum(p.first) && isValidType(p.second)) {
            to << '(' << p.first << ' ' << p.second << ')';
        }
    }
    return to << ')';
}

std::ostream & CoachSayCommand::toStr(std::ostream & to) const
{
    return to << "(say " << M_clang_msg << ')';
}

CoachTeamGraphicCommand::CoachTeamGraphicCommand(unsigned int x, unsigned int y,
                                                 const std::vector<std::string> & xpm_lines)
    : M_x(x), M_y(y), M_xpm_lines(xpm_lines)
{
    if (M_xpm_lines.size() > TILE_LINES) {
        std::cerr << "team_graphic: xpm over flow" << std::endl;
        M_xpm_lines.resize(TILE_LINES);
    }
    // Surplus lines are gone by now, so ten lines of nine characters give one report for the lines
    // and eight for their lengths. Shorter input is not padded.
    for (std::string & line : M_xpm_lines) {
        if (line.length() > TILE_LINE_LENGTH) {
            std::cerr << "team_graphic: xpm line over flow" << std::endl;
            line.resize(TILE_LINE_LENGTH);
        }
    }
}

std::ostream & CoachTeamGraphicCommand::toStr(std::ostream & to) const
{
    to << "(team_graphic (" << M_x << ' ' << M_y;
    for (const std::string & line : M_xpm_lines) {
        to << " \"" << line << '"';
    }
    return to << "))";
}

std::ostream & CoachCompressionCommand::toStr(std::ostream & to) const
{
    return to << "(compression " << M_level << ')';
}

std::ostream & CoachDoneCommand::toStr(std::ostream & to) const
{
    return to << "(done)";
}

}  // namespace tulk
