/*
 * Compares IDs as raw 16-byte blocks and prints them as hex, both in memory order, so results
 * follow the layout MakeTuid used.
 */
#include "platform/vst3/Tuid.h"

#include <cstring>

namespace Steinberg {

bool TuidEquals(const char8* a, const char8* b)
{
    return a != nullptr && b != nullptr && std::memcmp(a, b, sizeof(TUID)) == 0;
}

std::string TuidToHex(const char8* id)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * sizeof(TUID));
    for (std::size_t i = 0; i < sizeof(TUID); ++i) {
        const auto byte = static_cast<unsigned char>(id[i]);
        // High nibble first, so byte 0x5A prints as 5A.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

} // namespace Steinberg
