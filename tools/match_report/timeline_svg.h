// A picture of the match as an SVG timeline: one row per opponent with the
// cycles at which it was substituted (and to which type), at which the coach
// determined its type (and as what, right or wrong), and at which the coach
// announced it; above the rows a band with the stopped play modes, the
// goals and the half time; below them the cycle axis and a legend.
#ifndef MATCH_REPORT_TIMELINE_SVG_H
#define MATCH_REPORT_TIMELINE_SVG_H

#include "match_record.h"

#include <ostream>

namespace report {

void writeTimelineSvg(const MatchRecord & record, std::ostream & os);

}  // namespace report

#endif
