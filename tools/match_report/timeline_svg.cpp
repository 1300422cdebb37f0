/*
 * Draws a finished MatchRecord as an SVG picture, with cycles running from left to right and one
 * row for each of the 11 opponents. writeTimelineSvg() builds a Canvas, whose draw() writes the
 * parts straight to the stream as text. Canvas::x() turns a cycle into a horizontal position for
 * the band, the rows and the axis alike, which keeps them lined up. SVG paints later elements over
 * earlier ones, so the order of the calls decides what stays visible.
 */
#include "timeline_svg.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace report {

namespace {

// The layout is in SVG user units. The 11 rows run from 84 to 84 + 11 * 34 = 458, and the axis,
// the legend and the picture's height are placed from that lower edge.
const double WIDTH = 1000;
const double PLOT_LEFT = 90;
const double PLOT_RIGHT = 970;
const double BAND_TOP = 48;
const double BAND_HEIGHT = 18;
const double ROWS_TOP = 84;
const double ROW_HEIGHT = 34;
const char * const RIGHT_COLOUR = "#2e8b3d";
const char * const WRONG_COLOUR = "#d62728";
const char * const SUB_COLOUR = "#e07b00";
const char * const ANNOUNCE_COLOUR = "#1f5fbf";

std::string xmlText(const std::string & text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        // Control characters become '?' because XML 1.0 forbids most of them. Without the cast,
        // bytes from 0x80 up could be negative as char and be replaced too, which would break
        // UTF-8 names.
        default: out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
        }
    }
    return out;
}

std::string num(double value)
{
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.1f", value);
    return buf;
}

// Keeps references to the record and the stream, so both must outlive it. M_cycles is at least 1,
// so x() never divides by zero, even for a record without cycles.
class Canvas {
public:
    Canvas(const MatchRecord & record, std::ostream & os)
        : M_record(record), M_os(os), M_cycles(std::max(1L, record.last_cycle_))
    {
    }

    void draw();

private:
    // Maps cycle 0 to PLOT_LEFT and the last cycle to PLOT_RIGHT: of 6000 cycles, 3000 lies at 90
    // + 880 / 2 = 530.
    double x(long cycle) const
    {
        return PLOT_LEFT + (PLOT_RIGHT - PLOT_LEFT) * static_cast<double>(cycle) / M_cycles;
    }
    // Counts rows from 0: row 0 has its middle at 84 + 17 = 101 and row 10 at 441.
    double rowMiddle(int index) const { return ROWS_TOP + ROW_HEIGHT * (index + 0.5); }
    double rowsBottom() const { return ROWS_TOP + ROW_HEIGHT * 11; }

    void text(double x, double y, const std::string & s, const char * attributes = "");
    void title();
    void playModeBand();
    void row(int index);
    void axis();
    void legend();

    const MatchRecord & M_record;
    std::ostream & M_os;
    long M_cycles;
};

// The string is escaped here, so callers pass it raw. The attributes are written as they are and
// must already be valid XML.
void Canvas::text(double tx, double ty, const std::string & s, const char * attributes)
{
    M_os << "<text x=\"" << num(tx) << "\" y=\"" << num(ty) << "\" " << attributes << '>'
         << xmlText(s) << "</text>\n";
}

void Canvas::title()
{
    const std::string ours = M_record.our_team_.empty() ? "our team" : M_record.our_team_;
    const std::string theirs = M_record.their_team_.empty() ? "opponents" : M_record.their_team_;
    // Our score comes first whichever side we played: as the right team in a 1 - 3 match we are
    // shown with 3 - 1. A side that is not known is treated as left.
    text(PLOT_LEFT, 22,
         ours + " "
             + std::to_string(M_record.our_side_ == 'r' ? M_record.score_right_
                                                        : M_record.score_left_)
             + " - "
             + std::to_string(M_record.our_side_ == 'r' ? M_record.score_left_
                                                        : M_record.score_right_)
             + " " + theirs + ": the opponents' types as the coach found them",
         "font-size=\"15\" font-weight=\"bold\"");
}

// Grey where the play is stopped, a line at each goal and at the half time.
void Canvas::playModeBand()
{
    text(8, BAND_TOP + 13, "play modes", "font-size=\"11\"");
    // The whole band is painted green first; stopped stretches are then laid over it, so what
    // stays green is play_on.
    M_os << "<rect x=\"" << num(PLOT_LEFT) << "\" y=\"" << num(BAND_TOP) << "\" width=\""
         << num(PLOT_RIGHT - PLOT_LEFT) << "\" height=\"" << num(BAND_HEIGHT)
         << "\" fill=\"#d9f2d9\"/>\n";
    const std::vector<PlayModeChange> & modes = M_record.play_modes_;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // A mode lasts until the next one begins, and the last one until the end of the match.
        const long end = i + 1 < modes.size() ? modes[i + 1].cycle_ : M_record.last_cycle_;
        if (modes[i].mode_ != "play_on") {
            // A stop is drawn at least 1 unit wide. In a match of 6000 cycles one cycle is only
            // about 0.15 units and would hardly show.
            M_os << "<rect x=\"" << num(x(modes[i].cycle_)) << "\" y=\"" << num(BAND_TOP)
                 << "\" width=\"" << num(std::max(1.0, x(end) - x(modes[i].cycle_)))
                 << "\" height=\"" << num(BAND_HEIGHT) << "\" fill=\"#9a9a9a\"><title>"
                 << xmlText(modes[i].mode_) << " at " << modes[i].cycle_ << "</title></rect>\n";
        }
        const bool goal = isGoal(modes[i].mode_);
        if (goal || modes[i].mode_ == "half_time") {
            const double gx = x(modes[i].cycle_);
            // The line starts 4 units above the band and runs down through the opponents' rows, so
            // that goals can be compared with the marks there.
            M_os << "<line x1=\"" << num(gx) << "\" y1=\"" << num(BAND_TOP - 4) << "\" x2=\""
                 << num(gx) << "\" y2=\"" << num(rowsBottom()) << "\" stroke=\""
                 << (goal ? "#000" : "#777")
                 << "\" stroke-dasharray=\"4 3\" stroke-width=\"1\"/>\n";
            text(gx + 3, BAND_TOP - 6, goal ? modes[i].mode_ : "half time", "font-size=\"10\"");
        }
    }
}

void Canvas::row(int index)
{
    const Opponent & o = M_record.opponents_[index];
    const double y = rowMiddle(index);
    // Every other row gets a light stripe, written before the row's own marks so that it lies
    // beneath them.
    if (index % 2 == 0) {
        M_os << "<rect x=\"0\" y=\"" << num(y - ROW_HEIGHT / 2) << "\" width=\"" << num(WIDTH)
             << "\" height=\"" << num(ROW_HEIGHT) << "\" fill=\"#f4f4f4\"/>\n";
    }
    text(8, y + 4, "opponent " + std::to_string(index + 1), "font-size=\"12\"");
    M_os << "<line x1=\"" << num(PLOT_LEFT) << "\" y1=\"" << num(y) << "\" x2=\"" << num(PLOT_RIGHT)
         << "\" y2=\"" << num(y) << "\" stroke=\"#bbb\"/>\n";

    for (std::size_t i = 0; i < o.true_types_.size(); ++i) {
        const TypeAt & t = o.true_types_[i];
        const double tx = x(t.cycle_);
        // Entry 0 is the starting type and gets only a label. Each later one gets a triangle 12
        // wide whose lower tip points at the cycle of the change.
        if (i > 0) {
            M_os << "<path d=\"M" << num(tx - 6) << ' ' << num(y - 15) << " h12 l-6 9 z\" fill=\""
                 << SUB_COLOUR << "\"><title>substituted at cycle " << t.cycle_ << " to type "
                 << t.type_ << "</title></path>\n";
        }
        // A type replaced in the same cycle (before the kick-off) gets no label.
        if (i + 1 == o.true_types_.size() || o.true_types_[i + 1].cycle_ != t.cycle_) {
            // After a triangle the label moves 7 units to the right, just clear of its half width
            // of 6.
            text(tx + (i > 0 ? 7 : 2), y - 7, "type " + std::to_string(t.type_),
                 "font-size=\"10\" fill=\"#555\"");
        }
    }
    // These ticks hang below the row's line, from y + 7 to y + 15, while true types stand above
    // it, so the two do not cover each other.
    for (const TypeAt & a : o.announced_) {
        M_os << "<rect x=\"" << num(x(a.cycle_) - 1) << "\" y=\"" << num(y + 7) << "\" width=\"2\""
             << " height=\"8\" fill=\"" << ANNOUNCE_COLOUR << "\"><title>announced as type "
             << a.type_ << " at cycle " << a.cycle_ << "</title></rect>\n";
    }
    for (const TypeAt & d : o.determined_) {
        // Judged by the true type at that very cycle, so a determination that was right stays
        // green after the opponent is substituted later.
        const bool right = d.type_ == trueTypeAt(o, d.cycle_);
        const char * colour = right ? RIGHT_COLOUR : WRONG_COLOUR;
        M_os << "<circle cx=\"" << num(x(d.cycle_)) << "\" cy=\"" << num(y) << "\" r=\"5\" fill=\""
             << colour << "\"><title>determined at cycle " << d.cycle_ << " as type " << d.type_
             << (right ? "" : " (wrong)") << "</title></circle>\n";
        // The label's two colours repeat RIGHT_COLOUR and WRONG_COLOUR as literals; a change of
        // either constant must be made here as well.
        text(x(d.cycle_) + 7, y + 4, "=" + std::to_string(d.type_),
             right ? "font-size=\"10\" fill=\"#2e8b3d\"" : "font-size=\"10\" fill=\"#d62728\"");
    }
}

void Canvas::axis()
{
    const double y = rowsBottom() + 6;
    M_os << "<line x1=\"" << num(PLOT_LEFT) << "\" y1=\"" << num(y) << "\" x2=\"" << num(PLOT_RIGHT)
         << "\" y2=\"" << num(y) << "\" stroke=\"#333\"/>\n";
    // The smallest step of the 1, 2, 5, 10, 20, ... series giving at most 12 ticks.
    long step = 1;
    // The factors run 2, 5/2, 2 and repeat, giving 1, 2, 5, 10, 20, 50. Multiplying before
    // dividing keeps this exact in integers: 2 * 5 / 2 is 5. For 6000 cycles the loop ends at a
    // step of 500, where 6000 / 500 is 12.
    for (int i = 0; M_cycles / step > 12; ++i) {
        step = step * (i % 3 == 1 ? 5 : 2) / (i % 3 == 1 ? 2 : 1);
    }
    // Cycle 0 always has a tick; the last cycle has one only when it is a multiple of step.
    for (long c = 0; c <= M_cycles; c += step) {
        M_os << "<line x1=\"" << num(x(c)) << "\" y1=\"" << num(y) << "\" x2=\"" << num(x(c))
             << "\" y2=\"" << num(y + 5) << "\" stroke=\"#333\"/>\n";
        text(x(c) - 8, y + 17, std::to_string(c), "font-size=\"10\"");
    }
    text(PLOT_RIGHT - 30, y + 30, "cycle", "font-size=\"11\"");
}

void Canvas::legend()
{
    // The symbols are drawn by hand to look like those of row() and playModeBand(), so a change of
    // shape or of the grey there must be repeated here. The offsets are fixed and leave room for
    // the present wording; a longer label would run into the next symbol.
    const double y = rowsBottom() + 58;
    M_os << "<path d=\"M" << num(PLOT_LEFT) << ' ' << num(y - 9) << " h12 l-6 9 z\" fill=\""
         << SUB_COLOUR << "\"/>\n";
    text(PLOT_LEFT + 16, y, "substituted (new true type)", "font-size=\"11\"");
    M_os << "<circle cx=\"" << num(PLOT_LEFT + 206) << "\" cy=\"" << num(y - 4)
         << "\" r=\"5\" fill=\"" << RIGHT_COLOUR << "\"/>\n";
    text(PLOT_LEFT + 216, y, "determined right (=type)", "font-size=\"11\"");
    M_os << "<circle cx=\"" << num(PLOT_LEFT + 386) << "\" cy=\"" << num(y - 4)
         << "\" r=\"5\" fill=\"" << WRONG_COLOUR << "\"/>\n";
    text(PLOT_LEFT + 396, y, "determined wrong", "font-size=\"11\"");
    M_os << "<rect x=\"" << num(PLOT_LEFT + 520) << "\" y=\"" << num(y - 9) << "\" width=\"2\""
         << " height=\"9\" fill=\"" << ANNOUNCE_COLOUR << "\"/>\n";
    text(PLOT_LEFT + 528, y, "announced to our players", "font-size=\"11\"");
    M_os << "<rect x=\"" << num(PLOT_LEFT + 700) << "\" y=\"" << num(y - 10) << "\" width=\"14\""
         << " height=\"10\" fill=\"#9a9a9a\"/>\n";
    text(PLOT_LEFT + 718, y, "play stopped", "font-size=\"11\"");
}

void Canvas::draw()
{
    // Gives 458 + 76 = 534, which leaves 18 units below the legend's text line.
    const double height = rowsBottom() + 76;
    M_os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(WIDTH) << "\" height=\""
         << num(height) << "\" viewBox=\"0 0 " << num(WIDTH) << ' ' << num(height)
         << "\" font-family=\"sans-serif\">\n"
         << "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    // The rows come first because their stripes are opaque and would hide the goal lines that
    // playModeBand() draws across them.
    for (int i = 0; i < 11; ++i) {
        row(i);
    }
    title();
    playModeBand();
    axis();
    legend();
    M_os << "</svg>\n";
}

}  // namespace

// Does not look at the state of the stream; the caller has to flush and test it to learn whether
// the picture was written.
void writeTimelineSvg(const MatchRecord & record, std::ostream & os)
{
    Canvas canvas(record, os);
    canvas.draw();
}

}  // namespace report
