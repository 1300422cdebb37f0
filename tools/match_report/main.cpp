// match_report: reads a practice server transcript and the coach's standard
// output, writes a summary of the match for a person to read, and optionally
// a timeline picture of it as SVG.
//
//   match_report --transcript FILE --coach-out FILE [--svg FILE]
#include "match_record.h"
#include "summary.h"
#include "timeline_svg.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

// An empty string stands for an option that was not given; parseOptions() and main() both test for
// that.
struct Options {
    std::string transcript_;
    std::string coach_out_;
    std::string svg_;
};

void printUsage(std::ostream & os)
{
    os << "Usage: match_report --transcript FILE --coach-out FILE [--svg FILE]\n"
          "  --transcript FILE  the practice server's transcript of the match\n"
          "  --coach-out FILE   the coach's standard output\n"
          "  --svg FILE         write a timeline of the match as an SVG picture\n";
}

// Takes the arguments as pairs of name and value. A name given twice keeps its last value, and
// *options may be partly filled when the result is false.
bool parseOptions(int argc, char ** argv, Options * options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        std::string * value = name == "--transcript"  ? &options->transcript_
                              : name == "--coach-out" ? &options->coach_out_
                              : name == "--svg"       ? &options->svg_
                                                      : nullptr;
        if (!value) {
            std::cerr << "match_report: unknown option [" << name << "]\n";
            return false;
        }
        *value = argv[i + 1];
    }
    // The program name and whole pairs make an odd argc. With argc 4 the loop takes argv[1] and
    // argv[2], stops at i = 3, and argv[3] is left without its value.
    if (argc % 2 == 0) {
        std::cerr << "match_report: option [" << argv[argc - 1] << "] needs a value\n";
        return false;
    }
    if (options->transcript_.empty() || options->coach_out_.empty()) {
        std::cerr << "match_report: --transcript and --coach-out are needed\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char ** argv)
{
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        printUsage(std::cerr);
        return 1;
    }
    std::ifstream transcript(options.transcript_.c_str());
    std::ifstream coach_out(options.coach_out_.c_str());
    // One message serves both files; when neither opens, it names the transcript.
    if (!transcript || !coach_out) {
        std::cerr << "match_report: cannot read ["
                  << (transcript ? options.coach_out_ : options.transcript_) << "]\n";
        return 1;
    }
    report::MatchRecord record;
    report::readTranscript(transcript, &record);
    report::readCoachOutput(coach_out, &record);
    report::writeSummary(record, std::cout);

    // The summary is already printed here, so a picture that cannot be written costs only the
    // picture and turns the exit status to 1.
    if (!options.svg_.empty()) {
        std::ofstream svg(options.svg_.c_str());
        report::writeTimelineSvg(record, svg);
        // A file that did not open has left the stream in a failed state, and flush() pushes out
        // the buffered text, so this one test sees both kinds of failure.
        if (!svg.flush()) {
            std::cerr << "match_report: cannot write [" << options.svg_ << "]\n";
            return 1;
        }
    }
    return 0;
}
