#include "platform/filters/Cascade.h"
#include "platform/filters/Designs.h"
#include "platform/filters/Ringing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The zero-input response of a section from history h, stepped out: its energy and its peak.
struct Ringing {
    double energy = 0.0, peak = 0.0;
};
Ringing RingOut(const Dsp::BiquadCoefficients& c, Dsp::DirectFormII::History h, int samples)
{
    Ringing r;
    for (int i = 0; i < samples; ++i) {
        const double y = Dsp::DirectFormII::tick(c, h, 0.0);
        r.energy += y * y;
        r.peak = std::max(r.peak, std::fabs(y));
    }
    return r;
}

// The history a section holds after a stretch of uniform noise within +-1.
Dsp::DirectFormII::History Charge(const Dsp::BiquadCoefficients& c, int samples)
{
    Dsp::DirectFormII::History h;
    std::uint32_t x = 1;
    for (int i = 0; i < samples; ++i) {
        x = x * 1664525u + 1013904223u;
        Dsp::DirectFormII::tick(c, h, static_cast<double>(x) / 2147483648.0 - 1.0);
    }
    return h;
}

// Largest pole radius squared, by the roots.
double RhoSquared(const Dsp::BiquadCoefficients& c)
{
    const double disc = c.a1 * c.a1 - 4.0 * c.a2;
    if (disc < 0.0)
        return c.a2;
    const double p = std::max(std::fabs(-c.a1 + std::sqrt(disc)), std::fabs(-c.a1 - std::sqrt(disc))) / 2.0;
    return p * p;
}

TEST(Ringing, PowerIsTheZeroInputEnergyTimesOneMinusRhoSquared)
{
    Dsp::BiquadCoefficients butter[2];
    Dsp::design::butterworthHighPass(3, 0.001, butter); // a second-order and a first-order section
    const Dsp::BiquadCoefficients sections[] = {
        Dsp::design::rbjPeak(0.49, 16.9, 2.27), // narrow boost just below Nyquist
        Dsp::design::rbjPeak(0.002, 16.9, 2.27), // narrow boost near DC
        Dsp::design::rbjLowShelf(0.01, -15.0, 1.7),
        butter[0],
        butter[1],
    };
    for (const Dsp::BiquadCoefficients& c : sections) {
        const Dsp::DirectFormII::History h = Charge(c, 20000);
        const double expected = RingOut(c, h, 2000000).energy * (1.0 - RhoSquared(c));
        EXPECT_NEAR(Dsp::ringingPower(c, h), expected, 1e-9 * expected);
    }
    const Dsp::BiquadCoefficients unstable { 1.0, 0.0, 0.0, -2.0, 1.01 };
    EXPECT_TRUE(std::isinf(Dsp::ringingPower(unstable, Dsp::DirectFormII::History { 1.0, 1.0 })));
}

// A narrow boost that sat just below Nyquist holds a history far above its output; moved to a
// quarter of the rate in one step, it would ring out with that history. The guard holds the
// ringing to maxGrowth times what it was; a small move is left alone bit for bit.
TEST(Ringing, GuardHoldsBackOnlyAJump)
{
    const Dsp::BiquadCoefficients before = Dsp::design::rbjPeak(0.49, 16.9, 2.27);
    const Dsp::DirectFormII::History charged = Charge(before, 20000);
    const double ringingBefore = RingOut(before, charged, 100000).peak;

    const Dsp::BiquadCoefficients jumped = Dsp::design::rbjPeak(0.262, 16.9, 2.27);
    ASSERT_GT(RingOut(jumped, charged, 100000).peak, 20.0 * ringingBefore) << "the fault the guard is for";
    Dsp::DirectFormII::History h = charged;
    Dsp::limitRingingGrowth(before, jumped, h, 4.0, 0.0);
    EXPECT_LT(RingOut(jumped, h, 100000).peak, 2.0 * 4.0 * ringingBefore);

    const Dsp::BiquadCoefficients nudged = Dsp::design::rbjPeak(0.485, 16.9, 2.27);
    h = charged;
    Dsp::limitRingingGrowth(before, nudged, h, 4.0, 0.0);
    EXPECT_EQ(h.w1, charged.w1);
    EXPECT_EQ(h.w2, charged.w2);

    // Below the floor nothing is touched, whatever the growth.
    h = charged;
    Dsp::limitRingingGrowth(before, jumped, h, 1.0, 1e300);
    EXPECT_EQ(h.w1, charged.w1);
}

} // namespace
