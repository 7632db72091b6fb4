#pragma once

#include "Result.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <span>

namespace kivra::package {

// Passes the bytes of `in` to `sink` in chunks of 256 KiB, so that files of
// any size move through a fixed amount of memory. Copies `count` bytes, or
// everything up to the end when `count` is negative. Returns the number of
// bytes copied; fails when the sink fails or the stream cannot be read.
Result<std::int64_t> copyInChunks(std::istream& in, std::int64_t count,
                                  const std::function<Status(std::span<const char>)>& sink);

} // namespace kivra::package
