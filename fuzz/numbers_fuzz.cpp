// Fuzzes the number readers against each other: the group reader must read
// any text as the one-by-one reader does (the same answer, the same doubles
// bit for bit, the same position), and every number the quick decimal reader
// takes must have the value the general conversion gives. The first byte
// chooses how many numbers a group asks for and how many blanks go before
// the rest, the text, so that the same numbers fall at other places of the
// bytes the group reader classifies at once. A difference aborts, so that
// the fuzzer keeps the input.
#include "fuzz_input.h"

#include <tulk/util/sexp_scanner.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace tulk;

namespace {

const int MAX_GROUP = 8;

void failIf(bool failed, const char * what)
{
    if (failed) {
        std::fprintf(stderr, "numbers differ: %s\n", what);
        std::abort();
    }
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Reads groups of n numbers over the whole text, together and one by one,
// until either reading fails or the text ends.
void compareGroups(const std::string & text, int n)
{
    const char * const end = text.data() + text.size();
    SexpScanner together(text.data(), end);
    SexpScanner one(text.data(), end);
    while (!together.atEnd()) {
        double group[MAX_GROUP];
        double single[MAX_GROUP];
        const bool ok = together.reals(group, n);
        bool one_ok = true;
        int read = 0;
        for (; one_ok && read < n; ++read) {
            one_ok = one.real(single[read]);
        }
        failIf(ok != one_ok, "answer");
        failIf(together.pos() != one.pos(), "position");
        if (!ok) {
            return;
        }
        for (int i = 0; i < n; ++i) {
            failIf(!sameBits(group[i], single[i]), "value");
        }
    }
}

// Wherever the quick reader takes a number, the general conversion of the
// same characters gives the same double.
void compareQuickReader(const std::string & text)
{
    const char * const end = text.data() + text.size();
    for (const char * p = text.data(); p != end; ++p) {
        double quick = 0.0;
        const char * const after = sexp::scanShortDecimal(p, end, quick);
        if (!after) {
            continue;
        }
        double general = 0.0;
        const std::from_chars_result r = std::from_chars(p, after, general);
        failIf(r.ec != std::errc() || r.ptr != after, "extent");
        failIf(!sameBits(quick, general), "quick value");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const int n = 1 + data[0] % MAX_GROUP;
    const std::string text =
        std::string(data[0] / MAX_GROUP, ' ') + fuzz::asText(data + 1, size - 1);
    compareGroups(text, n);
    compareQuickReader(text);
    return 0;
}
