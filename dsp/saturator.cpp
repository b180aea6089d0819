/*
 * Designs the saturator's band-limit filter and sets its drive, and runs the per-frame Stepper
 * over whole blocks.
 */
#include "dsp/saturator.h"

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

// The drive products are formed once per Stepper; with drive 0.5 they are 0.25, 0.125, 0.0625 and
// 0.03125.
saturator::Stepper::Stepper(saturator& s)
    : lowPass_(s.lowPass)
    , d2_(_mm_set1_pd(s.drive * 0.5))
    , d4_(_mm_set1_pd(s.drive * 0.25))
    , d6_(_mm_set1_pd(s.drive * 0.125))
    , d8_(_mm_set1_pd(s.drive * 0.0625))
{
}

void saturator::Process(double* buffer, int nFrames)
{
    Stepper stepper(*this);
    for (int i = 0; i < nFrames; ++i)
        _mm_storeu_pd(buffer + 2 * i, stepper.tick(_mm_loadu_pd(buffer + 2 * i)));
    // Writes the filter history back, so the next block continues from this one.
    stepper.store();
}
