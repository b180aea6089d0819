/*
 * Implements the byte stream over a vector plus a position that may lie past its end. Read copies
 * what exists from the position on, write grows the vector to reach the position, and seek and
 * tell move or report the position without touching the bytes.
 */
#include "tools/host/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tdl::host {

using namespace Steinberg;

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytesRead != nullptr)
        *numBytesRead = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;
    // A position past the end leaves nothing to read, so the call succeeds with 0 bytes; 10 bytes
    // at position 8, asked for 5, gives 2 and moves to 10.
    const std::uint64_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const auto count
        = static_cast<std::size_t>(std::min<std::uint64_t>(available, static_cast<std::uint64_t>(numBytes)));
    if (count > 0)
        std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    if (numBytesRead != nullptr)
        *numBytesRead = static_cast<int32>(count);
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytesWritten != nullptr)
        *numBytesWritten = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;
    const auto count = static_cast<std::size_t>(numBytes);
    try {
        // resize fills with zeros, so bytes between the old end and a position set past it read
        // back as zeros.
        if (position_ + count > bytes_.size())
            bytes_.resize(position_ + count);
    } catch (const std::exception&) { // bad_alloc, or length_error after a seek far past the end
        return kOutOfMemory;
    }
    if (count > 0)
        std::memcpy(bytes_.data() + position_, buffer, count);
    position_ += count;
    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
    int64 base = 0;
    switch (mode) {
    case kIBSeekSet:
        base = 0;
        break;
    case kIBSeekCur:
        base = static_cast<int64>(position_);
        break;
    case kIBSeekEnd:
        base = static_cast<int64>(bytes_.size());
        break;
    default:
        return kInvalidArgument;
    }
    // Guards base + pos against int64 overflow; a negative pos cannot go below the minimum because
    // base is never negative.
    if (pos > 0 && base > std::numeric_limits<int64>::max() - pos)
        return kInvalidArgument;
    const int64 target = base + pos;
    // On any refusal position_ stays where it was: with size 10, seek(-3, kIBSeekEnd) lands on 7,
    // while seek(-11, kIBSeekEnd) fails.
    if (target < 0)
        return kInvalidArgument;
    position_ = static_cast<std::uint64_t>(target);
    if (result != nullptr)
        *result = target;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;
    *pos = static_cast<int64>(position_);
    return kResultOk;
}

} // namespace tdl::host
