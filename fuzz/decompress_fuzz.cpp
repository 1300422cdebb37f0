// Fuzzes the decompressor with the bytes of a received datagram.
#include "fuzz_input.h"

#include <tulk/gz/gzcompressor.h>

using namespace tulk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    static GZDecompressor decompressor;
    std::string out;
    decompressor.decompress(reinterpret_cast<const char *>(data), static_cast<int>(size), out);
    return 0;
}
