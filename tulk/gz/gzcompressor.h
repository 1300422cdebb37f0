// GZCompressor and GZDecompressor turn one whole message into one whole zlib
// stream and back. The stream is reset after every message, so every message
// stands alone; the output buffer is allocated on first use, grows by halves
// when a message needs more room, and is kept for the next message. The
// decompressor's output has a limit, so that a small datagram cannot inflate
// into a large one.
#ifndef TULK_GZ_GZCOMPRESSOR_H
#define TULK_GZ_GZCOMPRESSOR_H

#include <cstddef>
#include <limits>
#include <memory>
#include <string>

namespace tulk {

struct GZCompressorImpl;
struct GZDecompressorImpl;

class GZCompressor {
private:
    std::unique_ptr<GZCompressorImpl> M_impl;

public:
    // A level above 9 is used as 9.
    explicit GZCompressor(int level);
    ~GZCompressor();

    GZCompressor(const GZCompressor &) = delete;
    GZCompressor & operator=(const GZCompressor &) = delete;

    // Changes the level (at most 9) of the stream; zlib's result code.
    int setLevel(int level);

    // Compresses src_size bytes of src_buf into dest; zlib's last result
    // code (Z_BUF_ERROR once all input is consumed and flushed;
    // Z_STREAM_ERROR for more input than zlib takes at once).
    int compress(const char * src_buf, size_t src_size, std::string & dest);
};

class GZDecompressor {
private:
    std::unique_ptr<GZDecompressorImpl> M_impl;

public:
    // Inflates messages of at most max_output bytes (at least 1).
    explicit GZDecompressor(size_t max_output = std::numeric_limits<size_t>::max());
    ~GZDecompressor();

    GZDecompressor(const GZDecompressor &) = delete;
    GZDecompressor & operator=(const GZDecompressor &) = delete;

    // Inflates src_size bytes of src_buf into dest; zlib's last result code.
    // On damaged input dest holds whatever was inflated before the damage;
    // on a message that would pass the output limit, the first max_output
    // bytes and Z_MEM_ERROR.
    int decompress(const char * src_buf, size_t src_size, std::string & dest);
};

}  // namespace tulk

#endif
