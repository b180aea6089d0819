// The golden hashes of the Windows builds, for the cases whose result differs from Linux.
// Windows takes its maths functions from MinGW-w64's static library (exp, log, pow, sin, cos)
// and from the Windows C runtime (tan, sinh, cosh); they differ from glibc's by a few ulps, so
// every case that passes through them has a hash of its own here. Cases not listed agree with
// Linux bit for bit.
#pragma once

#include <cstdint>
#include <cstring>

namespace golden {

inline uint64_t ExpectedHash(const char* caseName, uint64_t linuxHash)
{
#if defined(_WIN32)
    static const struct {
        const char* name;
        uint64_t hash;
    } windows[] = {
        { "defaults", 0x846CEA9BB61DA395ull },
        { "active", 0x70F11661E775A0D8ull },
        { "active, long silence", 0x006D34D5710739D3ull },
        { "active, very long silence", 0x622BE8A8F659D657ull },
        { "active oversampled", 0x96BEAB33D086985Cull },
        { "active bypass", 0x77FA901E86CCDD39ull },
        { "routing 1", 0x6D1432A3CFB97380ull },
        { "routing 2", 0xA8096FF4E9110036ull },
        { "routing 3", 0x245BAED28300DAFCull },
        { "routing 4", 0x478A0492868DF0D8ull },
        { "routing 5", 0x5CBC2526BC523B4Dull },
        { "opto and expander, hiss off", 0x47B2712A93C6A42Aull },
        { "opto oversampled, no saturation", 0x412FD98C55C40E54ull },
        { "automatic gains, phase reverse, slot gains", 0x4C15816D5827AD46ull },
        { "automatic gains, transport stopped", 0xDD8DDE02FF77F293ull },
        { "analogue light 48k stereo", 0x58245AEC4AE294A0ull },
        { "analogue light 48k, long silence", 0xAC9B03AEB6F2EE6Full },
        { "saturator drive 0.5", 0x7FA202C1BEFA56C0ull },
        { "saturator drive 0.005", 0x7ED06794274B4809ull },
        { "expander", 0xA666594C60D447CAull },
        { "auto gain envelope", 0x74519F66582629D8ull },
        { "auto gain rms", 0xAAA4E246C1834868ull },
        { "auto gain peak", 0xBF2F1AF2CD352A11ull },
        { "vca", 0x3EA8BBEEC2A3F3F0ull },
        { "vca saturation", 0xC13FECEBA96FAAA1ull },
        { "vca oversampled", 0xBC32D37C5B11C1B7ull },
        { "vca oversampled saturation", 0x79622E2C51CCAC4Aull },
        { "vca saturation mono flag", 0x923AE084182F1EA2ull },
        { "fet", 0xEBDADA8FA2483863ull },
        { "fet oversampled", 0x45B3E25921287251ull },
        { "fet oversampled saturation", 0x71A04411D98BD4DAull },
        { "fet saturation, very long silence", 0x3CF18311567DABE5ull },
        { "opto", 0x625BE315B54B4695ull },
        { "opto oversampled", 0x35CD622AC829B05Cull },
        { "opto oversampled saturation", 0x06DB316CDD0BB155ull },
        { "format parity, mono", 0xBDEAAF2A2103E866ull },
        { "format parity, stereo", 0x246D86EABC480F8Aull },
    };
    for (const auto& entry : windows) {
        if (std::strcmp(entry.name, caseName) == 0)
            return entry.hash;
    }
#else
    (void)caseName;
#endif
    return linuxHash;
}

} // namespace golden
