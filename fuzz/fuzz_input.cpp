// The start-up every harness shares: quiet standard streams.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceStreams();
    return 0;
}
