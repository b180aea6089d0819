// Class and interface IDs: the one place that turns four 32-bit words into the 16 bytes of
// a TUID, in either byte layout, plus comparison and printing.
#pragma once

#include "platform/vst3/FTypes.h"

#include <string>

namespace Steinberg {

enum class TuidLayout {
    // Windows (COM-compatible) GUID order: the first word least significant byte first, then
    // the two halves of the second word each least significant byte first, then the third and
    // fourth words most significant byte first.
    ComCompatible,
    // Every word most significant byte first, so memory reads like the printed hex string.
    WordsBigEndian,
};

// The layout the hosts of this platform expect for every interface and class ID.
#if defined(_WIN32)
inline constexpr TuidLayout kNativeTuidLayout = TuidLayout::ComCompatible;
#else
inline constexpr TuidLayout kNativeTuidLayout = TuidLayout::WordsBigEndian;
#endif

// Sixteen ID bytes that can stand wherever the interface takes a TUID.
struct Tuid {
    char8 bytes[16];

    constexpr operator const char8*() const { return bytes; }
};

constexpr Tuid MakeTuid(uint32 w1, uint32 w2, uint32 w3, uint32 w4, TuidLayout layout = kNativeTuidLayout)
{
    Tuid id {};
    const auto put = [&id](int at, uint32 value, int count, bool msbFirst) {
        for (int i = 0; i < count; ++i) {
            const int shift = 8 * (msbFirst ? count - 1 - i : i);
            id.bytes[at + i] = static_cast<char8>((value >> shift) & 0xFFu);
        }
    };
    if (layout == TuidLayout::ComCompatible) {
        put(0, w1, 4, false);
        put(4, w2 >> 16, 2, false);
        put(6, w2 & 0xFFFFu, 2, false);
    } else {
        put(0, w1, 4, true);
        put(4, w2, 4, true);
    }
    put(8, w3, 4, true);
    put(12, w4, 4, true);
    return id;
}

// True when both point at the same 16 bytes; a null pointer equals nothing.
bool TuidEquals(const char8* a, const char8* b);

// The 16 bytes in memory order as 32 upper-case hex digits.
std::string TuidToHex(const char8* id);

} // namespace Steinberg
