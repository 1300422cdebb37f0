#include <tulk/gz/gzcompressor.h>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tulk {

// The state shared by both directions: one zlib stream and the output buffer
// it writes into.
struct GZStreamImpl {
    z_stream M_stream;
    unsigned char * M_out_buffer;
    size_t M_out_size;
    size_t M_max_output;

    explicit GZStreamImpl(size_t max_output)
        : M_out_buffer(nullptr), M_out_size(0), M_max_output(max_output)
    {
        std::memset(&M_stream, 0, sizeof(M_stream));
        M_stream.zalloc = Z_NULL;
        M_stream.zfree = Z_NULL;
        M_stream.opaque = Z_NULL;
    }

    ~GZStreamImpl() { std::free(M_out_buffer); }

    GZStreamImpl(const GZStreamImpl &) = delete;
    GZStreamImpl & operator=(const GZStreamImpl &) = delete;
};

struct GZCompressorImpl : public GZStreamImpl {
    GZCompressorImpl() : GZStreamImpl(std::numeric_limits<size_t>::max()) {}
};

struct GZDecompressorImpl : public GZStreamImpl {
    explicit GZDecompressorImpl(size_t max_output)
        : GZStreamImpl(std::max(max_output, static_cast<size_t>(1)))
    {
    }
};

namespace {

typedef int (*StepFunc)(z_streamp, int);
typedef int (*ResetFunc)(z_streamp);

// Grows the full output buffer by half its size, at most up to the output
// limit, keeping the bytes already written, and points the stream at the
// added room. A buffer of less than two bytes still grows by one, so the loop
// below always makes room until the limit. Returns the zlib code of a
// failure: Z_MEM_ERROR both without memory and at the limit.
int growBuffer(GZStreamImpl & impl)
{
    const size_t used = impl.M_out_size;
    const size_t added =
        std::min({std::max(used / 2, static_cast<size_t>(1)), impl.M_max_output - used,
                  static_cast<size_t>(std::numeric_limits<uInt>::max())});
    if (added == 0) {
        return Z_MEM_ERROR;
    }
    void * grown = std::realloc(impl.M_out_buffer, used + added);
    if (!grown) {
        return Z_MEM_ERROR;
    }
    impl.M_out_buffer = static_cast<unsigned char *>(grown);
    impl.M_out_size = used + added;
    impl.M_stream.next_out = impl.M_out_buffer + used;
    impl.M_stream.avail_out = static_cast<uInt>(added);
    return Z_OK;
}

// Runs one whole message through the stream: the common body of compress and
// decompress, which differ only in the first buffer size and the zlib calls.
int transform(GZStreamImpl & impl, const char * src_buf, size_t src_size, std::string & dest,
              size_t first_size, StepFunc step, ResetFunc reset)
{
    dest.clear();
    if (src_size > std::numeric_limits<uInt>::max() || (src_size > 0 && !src_buf)) {
        return Z_STREAM_ERROR;
    }

    if (!impl.M_out_buffer) {
        const size_t size =
            std::min({std::max(first_size, static_cast<size_t>(1)), impl.M_max_output,
                      static_cast<size_t>(std::numeric_limits<uInt>::max())});
        impl.M_out_buffer = static_cast<unsigned char *>(std::malloc(size));
        if (!impl.M_out_buffer) {
            return Z_MEM_ERROR;
        }
        impl.M_out_size = size;
    }
    z_stream & stream = impl.M_stream;
    stream.next_out = impl.M_out_buffer;
    stream.avail_out = static_cast<uInt>(
        std::min(impl.M_out_size, static_cast<size_t>(std::numeric_limits<uInt>::max())));

    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(src_buf));
    stream.avail_in = static_cast<uInt>(src_size);
    const uLong start_total = stream.total_out;

    int result = Z_OK;
    do {
        if (stream.avail_out == 0) {
            result = growBuffer(impl);
            if (result != Z_OK) {
                break;
            }
        }
        result = step(&stream, Z_SYNC_FLUSH);
    } while (result == Z_OK);

    const size_t produced = std::min<size_t>(stream.total_out - start_total, impl.M_out_size);
    dest.assign(reinterpret_cast<const char *>(impl.M_out_buffer), produced);

    reset(&stream);
    stream.next_in = Z_NULL;
    stream.avail_in = 0;
    stream.next_out = Z_NULL;
    stream.avail_out = 0;
    return result;
}

}  // namespace

GZCompressor::GZCompressor(int level) : M_impl(new GZCompressorImpl())
{
    level = std::min(level, 9);
    deflateInit(&M_impl->M_stream, level);
    deflateParams(&M_impl->M_stream, level, Z_DEFAULT_STRATEGY);
}

GZCompressor::~GZCompressor()
{
    deflateEnd(&M_impl->M_stream);
}

int GZCompressor::setLevel(int level)
{
    return deflateParams(&M_impl->M_stream, std::min(level, 9), Z_DEFAULT_STRATEGY);
}

int GZCompressor::compress(const char * src_buf, size_t src_size, std::string & dest)
{
    return transform(*M_impl, src_buf, src_size, dest, src_size + src_size / 100 + 12, deflate,
                     deflateReset);
}

GZDecompressor::GZDecompressor(size_t max_output) : M_impl(new GZDecompressorImpl(max_output))
{
    inflateInit(&M_impl->M_stream);
}

GZDecompressor::~GZDecompressor()
{
    inflateEnd(&M_impl->M_stream);
}

int GZDecompressor::decompress(const char * src_buf, size_t src_size, std::string & dest)
{
    return transform(*M_impl, src_buf, src_size, dest, src_size * 2, inflate, inflateReset);
}

}  // namespace tulk
