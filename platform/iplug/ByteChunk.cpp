/*
 * Bytes are held in a vector. PutDouble and GetDouble store a double's bit pattern least
 * significant byte first, so the saved layout does not depend on the machine's byte order.
 */
#include "platform/iplug/ByteChunk.h"

#include <cstring>
#include <new>

ByteChunk::ByteChunk(const void* data, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.assign(p, p + size);
}

bool ByteChunk::PutBytes(const void* data, std::size_t size)
{
    try {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool ByteChunk::PutDouble(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    std::uint8_t le[8];
    for (int i = 0; i < 8; ++i)
        le[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return PutBytes(le, sizeof le);
}

int ByteChunk::GetDouble(double* v, int pos) const
{
    // The bounds test is done in size_t, so pos + 8 cannot overflow int. With 12 bytes, pos 4
    // reads bytes 4 to 11 and returns 12, while pos 5 fails.
    if (pos < 0 || static_cast<std::size_t>(pos) + 8 > bytes_.size())
        return -1;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(bytes_[pos + i]) << (8 * i);
    std::memcpy(v, &bits, sizeof bits);
    return pos + 8;
}
