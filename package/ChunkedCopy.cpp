/*
 * Copies up to `count` bytes, or to the end of the stream, through one reused buffer, handing each
 * filled part to the sink. It stops at the first short read, a failed sink or a stream gone bad.
 */
#include "ChunkedCopy.h"

#include <algorithm>
#include <vector>

namespace kivra::package {

Result<std::int64_t> copyInChunks(std::istream& in, std::int64_t count,
                                  const std::function<Status(std::span<const char>)>& sink) {
    constexpr std::int64_t kChunk = 256 * 1024;
    const bool toEnd = count < 0;
    // Sized to the smaller of a chunk and `count`, so copying 10 bytes allocates 10.
    std::vector<char> chunk(static_cast<std::size_t>(toEnd ? kChunk : std::min(kChunk, count)));
    std::int64_t copied = 0;
    while (toEnd || copied < count) {
        const std::int64_t want = toEnd ? kChunk : std::min(kChunk, count - copied);
        in.read(chunk.data(), static_cast<std::streamsize>(want));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > 0) {
            if (Status s = sink(std::span(chunk.data(), got)); !s.ok())
                return s;
            copied += static_cast<std::int64_t>(got);
        }
        // Only badbit counts as an error: a short final read sets failbit and eofbit, which are
        // not errors.
        if (in.bad())
            return Status::failure("read failed");
        // With a negative count this is the only exit: a 512 KiB stream ends after a third read
        // that gets nothing.
        if (static_cast<std::int64_t>(got) < want)
            break; // end of the stream
    }
    return copied;
}

} // namespace kivra::package
