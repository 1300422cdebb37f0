#include <tulk/gz/gzcompressor.h>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tulk {

// The state shared by both directions: one zlib stream and the output buffer
// it writes into.
struct GZStreamImpl {
    z_stream M_stream;
    unsigned char * M_out_buffer;
    int M_out_size;

    GZStreamImpl()
        : M_out_buffer(nullptr),
          M_out_size(0)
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
};

struct GZDecompressorImpl : public GZStreamImpl {
};

namespace {

typedef int (*StepFunc)(z_streamp, int);
typedef int (*ResetFunc)(z_streamp);

// Grows the full output buffer by half its size, keeping the bytes already
// written, and points the stream at the added room. A buffer of less than two
// bytes still grows by one, so the loop below always makes room.
bool growBuffer(GZStreamImpl & impl)
{
    const int used = impl.M_out_size;
    const int added = std::max(used / 2, 1);
    void * grown = std::realloc(impl.M_out_buffer, static_cast<size_t>(used) + added);
    if (!grown) {
        return false;
    }
    impl.M_out_buffer = static_cast<unsigned char *>(grown);
    impl.M_out_size = used + added;
    impl.M_stream.next_out = impl.M_out_buffer + used;
    impl.M_stream.avail_out = static_cast<uInt>(added);
    return true;
}

// Runs one whole message through the stream: the common body of compress and
// decompress, which differ only in the first buffer size and the zlib calls.
int transform(GZStreamImpl & impl, const char * src_buf, int src_size, std::string & dest,
              double first_size, StepFunc step, ResetFunc reset)
{
    dest.clear();
    if (src_size < 0 || (src_size > 0 && !src_buf)) {
        return Z_STREAM_ERROR;
    }

    if (!impl.M_out_buffer) {
        const size_t size = std::max(static_cast<size_t>(first_size), static_cast<size_t>(1));
        impl.M_out_buffer = static_cast<unsigned char *>(std::malloc(size));
        if (!impl.M_out_buffer) {
            return Z_MEM_ERROR;
        }
        impl.M_out_size = static_cast<int>(size);
    }
    z_stream & stream = impl.M_stream;
    stream.next_out = impl.M_out_buffer;
    stream.avail_out = static_cast<uInt>(impl.M_out_size);

    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(src_buf));
    stream.avail_in = static_cast<uInt>(src_size);
    const uLong start_total = stream.total_out;

    int result = Z_OK;
    do {
        if (stream.avail_out == 0 && !growBuffer(impl)) {
            result = Z_MEM_ERROR;
            break;
        }
        result = step(&stream, Z_SYNC_FLUSH);
    } while (result == Z_OK);

    const uLong produced = std::min<uLong>(stream.total_out - start_total,
                                           static_cast<uLong>(impl.M_out_size));
    dest.assign(reinterpret_cast<const char *>(impl.M_out_buffer), produced);

    reset(&stream);
    stream.next_in = Z_NULL;
    stream.avail_in = 0;
    stream.next_out = impl.M_out_buffer;
    stream.avail_out = static_cast<uInt>(impl.M_out_size);
    return result;
}

}  // namespace

GZCompressor::GZCompressor(int level)
    : M_impl(new GZCompressorImpl())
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

int GZCompressor::compress(const char * src_buf, int src_size, std::string & dest)
{
    return transform(*M_impl, src_buf, src_size, dest, src_size * 1.01 + 12, deflate,
                     deflateReset);
}

GZDecompressor::GZDecompressor()
    : M_impl(new GZDecompressorImpl())
{
    inflateInit(&M_impl->M_stream);
}

GZDecompressor::~GZDecompressor()
{
    inflateEnd(&M_impl->M_stream);
}

int GZDecompressor::decompress(const char * src_buf, int src_size, std::string & dest)
{
    return transform(*M_impl, src_buf, src_size, dest, src_size * 2.0, inflate, inflateReset);
}

}  // namespace tulk
