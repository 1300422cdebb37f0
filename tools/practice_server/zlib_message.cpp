/*
 * Converts between a message and a self-contained zlib stream, wholly in memory and with no state
 * kept from one call to the next. Both directions write to the caller's string only on success.
 */
#include "zlib_message.h"

#include <zlib.h>

#include <vector>

namespace practice {

bool deflateMessage(const std::string & bytes, int level, std::string * stream)
{
    // compressBound() gives the worst case, so the buffer suffices even for bytes that do not
    // shrink; compress2() then replaces size with the length really used.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<Bytef> out(size);
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef *>(bytes.data()),
                  static_cast<uLong>(bytes.size()), level)
        != Z_OK) {
        return false;
    }
    stream->assign(reinterpret_cast<const char *>(out.data()), size);
    return true;
}

bool inflateMessage(const std::string & stream, std::string * bytes)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        return false;
    }
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    char chunk[4096];
    int status = Z_OK;
    // The limit is tested between chunks, so out can pass it by at most one chunk before the loop
    // stops.
    while (status == Z_OK && z.avail_in > 0 && out.size() <= MAX_INFLATED_BYTES) {
        z.next_out = reinterpret_cast<Bytef *>(chunk);
        z.avail_out = sizeof(chunk);
        status = inflate(&z, Z_SYNC_FLUSH);
        out.append(chunk, sizeof(chunk) - z.avail_out);
    }
    inflateEnd(&z);
    const bool read =
        status == Z_STREAM_END || ((status == Z_OK || status == Z_BUF_ERROR) && z.avail_in == 0);
    if (!read || stream.empty() || out.size() > MAX_INFLATED_BYTES) {
        return false;
    }
    bytes->swap(out);
    return true;
}

}  // namespace practice
