// The summary of a match that a person reads at a glance: the score and the
// play modes, the substitutions asked for, refused and given, and each
// opponent's true type beside the type the coach announced and the cycle at
// which it first determined it.
#ifndef MATCH_REPORT_SUMMARY_H
#define MATCH_REPORT_SUMMARY_H

#include "match_record.h"

#include <ostream>

namespace report {

void writeSummary(const MatchRecord & record, std::ostream & os);

}  // namespace report

#endif
