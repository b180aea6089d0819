// The equaliser mapping: parameters 0..14 become the targets of the equaliser, relative to
// its own sample rate. Values are rounded to single precision first; single-precision results
// stored in double fields are widened without further rounding.
//
// Runs after every parameter change and at sample-rate set-up, under the per-instance lock;
// real-time safe (a few float operations and three band setters).
#include "core/TarvixDuskline.h"

#include <cstdint>

namespace {
constexpr float kHighPassOffHz = 20.0f;   // at its minimum the high-pass stage does not run
constexpr float kLowPassOffHz = 20000.0f; // at its maximum neither does the low-pass stage
constexpr double kHighShelfVoicing = 0.3; // "Hi Shelf Freq." 1500..15000 Hz sits at 450..4500 Hz
constexpr double kHighShelfGainScale = 1.08;
constexpr float kLowShelfVoicing = 2.0f;  // "Low Shelf Freq." 30..200 Hz sits at 60..400 Hz
} // namespace

void TarvixDuskline::ApplyEqParameters()
{
    float f[ParamIndex::FilterQ + 1];
    for (int i = 0; i <= ParamIndex::FilterQ; ++i)
        f[i] = static_cast<float>(GetParam(i)->Value());
    const float rate = static_cast<float>(equaliser.sampleRate);
    analog_eq::Targets& target = equaliser.target;

    const float hp = f[ParamIndex::HiPassFreq];
    equaliser.bandOn.highPass = hp > kHighPassOffHz;
    target.hpFreq = hp / rate;

    const float lp = f[ParamIndex::LowPassFreq];
    target.lpFreqHz = static_cast<int32_t>(lp);
    equaliser.bandOn.lowPass = lp < kLowPassOffHz;
    target.lpFreq = lp / rate;
    target.lpFreqParam = lp / rate;

    const float highShelfHz = static_cast<float>(static_cast<double>(f[ParamIndex::HiShelfFreq]) * kHighShelfVoicing);
    target.highShelfFreq = highShelfHz / rate;
    target.highShelfGain = static_cast<double>(f[ParamIndex::HiShelfGain]) * kHighShelfGainScale;

    target.lowShelfFreq = f[ParamIndex::LowShelfFreq] * kLowShelfVoicing / rate;
    target.lowShelfGain = f[ParamIndex::LowShelfGain];

    equaliser.SetLowMidBand(f[ParamIndex::LowMidFreq], f[ParamIndex::LowMidGain], f[ParamIndex::LowMidQ]);
    equaliser.SetHighMidBand(f[ParamIndex::HiMidFreq], f[ParamIndex::HiMidGain], f[ParamIndex::HiMidQ]);
    equaliser.SetFilterBand(f[ParamIndex::FilterFreq], f[ParamIndex::FilterGain], f[ParamIndex::FilterQ]);
}
