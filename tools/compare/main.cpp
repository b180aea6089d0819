// tdl-compare-audio A.wav B.wav MAX_ULPS: compares two audio files sample by sample as 32-bit
// floats and prints how many samples differ and by how many units in the last place at most.
// Exit status 0 when they have the same shape and no sample differs by more than MAX_ULPS,
// 1 otherwise, 2 on a usage or file error. Used to hold the Windows deliverable's output
// against the Linux one's.
#include "tools/host/AudioFile.h"
#include "tools/host/HostError.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Distance of two floats in representable steps (0 for equal values, including +0 and -0).
std::int64_t UlpDistance(float a, float b)
{
    const auto ordered = [](float f) {
        std::int32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits < 0 ? static_cast<std::int64_t>(INT32_MIN) - bits : static_cast<std::int64_t>(bits);
    };
    return std::llabs(ordered(a) - ordered(b));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tdl-compare-audio A.wav B.wav MAX_ULPS\n");
        return 2;
    }
    try {
        const auto a = tdl::host::ReadAudioFile(argv[1]);
        const auto b = tdl::host::ReadAudioFile(argv[2]);
        const long long bound = std::atoll(argv[3]);
        if (a.ChannelCount() != b.ChannelCount() || a.FrameCount() != b.FrameCount()) {
            std::printf("shapes differ: %d x %lld against %d x %lld\n", a.ChannelCount(),
                static_cast<long long>(a.FrameCount()), b.ChannelCount(), static_cast<long long>(b.FrameCount()));
            return 1;
        }
        long long differing = 0, total = 0;
        std::int64_t worst = 0;
        for (int c = 0; c < a.ChannelCount(); ++c)
            for (std::int64_t i = 0; i < a.FrameCount(); ++i, ++total) {
                const std::int64_t d = UlpDistance(static_cast<float>(a.channels[c][i]), static_cast<float>(b.channels[c][i]));
                differing += d != 0;
                worst = d > worst ? d : worst;
            }
        std::printf("%lld of %lld samples differ; at most %lld ulps (bound %lld)\n", differing, total,
            static_cast<long long>(worst), bound);
        return worst <= bound ? 0 : 1;
    } catch (const tdl::host::HostError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
