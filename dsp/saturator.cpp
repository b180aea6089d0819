#include "dsp/saturator.h"

#include <algorithm>

namespace {
constexpr int kOrder = 4;
constexpr double kCutoffPerRate = 0.064; // designed at rate 1.0: 3072 Hz at 48 kHz
constexpr double kRippleDb = 0.5;
} // namespace

void saturator::Setup(double newDrive)
{
    lowPass.setPassThrough();
    lowPass.setup(kOrder, 1.0, kCutoffPerRate, kRippleDb);
    drive = newDrive;
}

void saturator::Process(double* buffer, int nFrames)
{
    const double d2 = drive * 0.5;
    const double d4 = drive * 0.25;
    const double d6 = drive * 0.125;
    const double d8 = drive * 0.0625;

    // The filter history runs on across pieces, so working through the block in pieces
    // gives the same samples as one pass over it.
    for (int done = 0; done < nFrames;) {
        const int frames = std::min(nFrames - done, kScratchFrames);
        double* s = buffer + 2 * done;
        const int count = 2 * frames;
        std::copy(s, s + count, scratch_);
        lowPass.process(frames, scratch_);
        for (int i = 0; i < count; ++i) {
            const double x = scratch_[i];
            const double x2 = x * x;
            const double x3 = x * x2;
            const double x4 = x2 * x2;
            const double x5 = x3 * x2;
            const double x6 = x4 * x2;
            const double x7 = x5 * x2;
            const double x8 = x5 * x3;
            double y = d2 * x2 + s[i];
            y = y - 0.15 * x3;
            y = y + d4 * x4;
            y = y - 0.075 * x5;
            y = y + d6 * x6;
            y = y - 0.037 * x7;
            y = y + d8 * x8;
            s[i] = y;
        }
        done += frames;
    }
}
