// The meter records and maps on their own, and the ballistics the chain gives them.
#include "core_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

using namespace core_test;

namespace {

// Converts decibels to a linear amplitude, 10^(dB/20), so -20 dB gives 0.1; the cases below state
// their levels in dB through it.
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

// All eight VU followers of a prepared plug must hold the same coefficients for a rate. The
// 44100.7 row expects the 44100 values, so the fraction of the rate must not reach the
// coefficients. The fall coefficient at 48000 equals the rise coefficient at 96000.
TEST(Meters, VuBallisticsFollowTheRate)
{
    struct Case {
        double rate;
        double rise, fall;
    } cases[] = {
        {44100, 0.9996519751487027, 0.999825972431554},
        {48000, 0.9996802476465456, 0.9998401110410332},
        {96000, 0.9998401110410332, 0.9999200523247013},
        {44100.7, 0.9996519751487027, 0.999825972431554}, // the fraction is dropped
    };
    for (const Case& c : cases) {
        PlugPtr plug = MakePreparedPlug(c.rate);
        // The list names every follower the test covers, so one follower set up from another rate
        // fails the case; streaming c.rate names the rate that failed.
        for (const VuFollower* vu : {&plug->inputVu, &plug->outputVu, &plug->dynInputVu[0], &plug->dynInputVu[1],
                                     &plug->dynOutputVu[0], &plug->dynOutputVu[1], &plug->eqInputVu,
                                     &plug->eqOutputVu}) {
            EXPECT_DOUBLE_EQ(vu->riseCoef, c.rise) << c.rate;
            EXPECT_DOUBLE_EQ(vu->fallCoef, c.fall) << c.rate;
        }
    }
}

// Fixed points of the three maps. VU: -30 dB gives 0, -23 dB gives 0.5 and -16 dB gives 1, a 14 dB
// span that is linear in dB and clamped at both ends, so 0.5 (about -6 dB) reads 1. Peak spans -24
// dB to 0 dB and reads negative levels by magnitude. Reduction reads the gain's loss, from 0 dB to
// 20 dB, so a gain of 0 reads 1.
TEST(Meters, ValueMaps)
{
    struct Case {
        // Takes a linear level or gain and returns a meter position in [0, 1].
        double (*map)(double);
        double level;
        double value;
    } cases[] = {
        {VuMeterValue, 0.0, 0.0},
        {VuMeterValue, FromDb(-30), 0.0},
        {VuMeterValue, FromDb(-23), 0.5},
        {VuMeterValue, FromDb(-16), 1.0},
        {VuMeterValue, 0.5, 1.0},
        {VuMeterValue, FromDb(-40), 0.0},
        {PeakMeterValue, 0.0, 0.0},
        {PeakMeterValue, FromDb(-24), 0.0},
        {PeakMeterValue, FromDb(-12), 0.5},
        {PeakMeterValue, 1.0, 1.0},
        {PeakMeterValue, -1.0, 1.0},
        {PeakMeterValue, 2.0, 1.0},
        {GainReductionMeterValue, 1.0, 0.0},
        {GainReductionMeterValue, FromDb(-10), 0.5},
        {GainReductionMeterValue, FromDb(-20), 1.0},
        {GainReductionMeterValue, FromDb(-30), 1.0},
        {GainReductionMeterValue, 1.5, 0.0}, // a gain above 1 is no reduction
        {GainReductionMeterValue, 0.0, 1.0},
    };
    // The tolerance covers the rounding in FromDb and in the maps' logarithms.
    for (const Case& c : cases)
        EXPECT_NEAR(c.map(c.level), c.value, 1e-12) << "level " << c.level;
}

// The maps give 0 or 1 without a logarithm where they are clamped; everywhere, and right at
// the edges of the clamped ranges, the result is bit for bit that of the plain formulas.
TEST(Meters, ValueMapsEqualThePlainFormulasAtEveryLevel)
{
    // 8.685889638065037 is 20 / ln(10), so this is 20·log10(|x|) in dB. fabs lets a negative level
    // read as its magnitude. A level of 0 gives -infinity, which the clamp turns into 0, or
    // +infinity for the reduction map's 1/g, which the clamp turns into 1.
    const auto ln = [](double x) { return 8.685889638065037 * std::log(std::fabs(x)); };
    // A NaN fails both comparisons and passes through unchanged, which is what the NaN check at
    // the end of each map expects.
    const auto clamp = [](double v) { return v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v; };
    struct Map {
        const char* name;
        double (*map)(double);
        std::function<double(double)> plain;
        double edges[2]; // the levels where the plain map reaches 0 and 1
    } maps[] = {
        { "VU", VuMeterValue, [&](double e) { return clamp((ln(e) + 18.0 + 12.0) / 14.0); },
            { FromDb(-30), FromDb(-16) } },
        { "peak", PeakMeterValue, [&](double p) { return clamp((ln(p) + 24.0) / 24.0); },
            { FromDb(-24), 1.0 } },
        { "reduction", GainReductionMeterValue, [&](double g) { return clamp(ln(1.0 / g) / 20.0); },
            { 1.0, FromDb(-20) } },
    };
    std::vector<double> levels
        = { 0.0, 4.9e-324, 1e-300, 1e300, INFINITY, 0.0316, 0.063, 0.1585, 1.0 / 10.01 };
    // Adds 4001 levels whose exponents run from -8 to 0 in steps of 0.002 decades.
    for (int i = 0; i <= 4000; ++i)
        levels.push_back(std::pow(10.0, -8.0 + i * 0.002)); // 1e-8 to 1e0, 0.04 dB apart
    for (const Map& m : maps) {
        // Each map probes its own edges, so it gets its own copy of the shared levels.
        std::vector<double> around = levels;
        for (double edge : m.edges) {
            for (double scale : { 1.0, 1.0 - 1e-4, 1.0 + 1e-4, 1.0 - 1e-12, 1.0 + 1e-12 }) {
                double x = edge * scale;
                // Pushes x and the next two doubles toward zero, and then one double above edge *
                // scale. Both sides of each clamp boundary are hit, at the edge itself, at ±1e-4
                // and at ±1e-12.
                for (int step = 0; step < 3; ++step, x = std::nextafter(x, 0.0))
                    around.push_back(x);
                around.push_back(std::nextafter(edge * scale, INFINITY));
            }
        }
        for (double level : around) {
            for (double signedLevel : { level, -level }) {
                // Bit patterns are compared rather than values, so +0.0 against -0.0, or any
                // difference in the last bit, fails. ASSERT stops at the first mismatch instead of
                // reporting thousands.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(m.map(signedLevel)),
                    std::bit_cast<std::uint64_t>(m.plain(signedLevel)))
                    << m.name << " at " << signedLevel;
            }
        }
        // The shortcut paths must not turn NaN into 0 or 1.
        EXPECT_TRUE(std::isnan(m.map(NAN))) << m.name;
    }
}

TEST(Meters, VuFollowerRecurrence)
{
    VuFollower vu;
    vu.Setup(48000, 300, 600);
    // Interleaved L/R pairs. Process is given 3 frames, so the last pair is never read.
    const double frames[] = {0.5, -0.25, -0.5, 0.1, 0.0, 0.0};
    vu.Process(3, frames);
    double e[2] = {0.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < 2; ++c) {
            const double x = std::fabs(frames[2 * i + c]);
            // A one-pole step toward |x|, using the rise coefficient only when x is above the
            // envelope. For the first left sample, x = 0.5 and e = 0 give 0.5·(1 − rise).
            // EXPECT_EQ is exact, so Process must use this same expression order.
            e[c] = (e[c] - x) * (x > e[c] ? vu.riseCoef : vu.fallCoef) + x;
        }
    }
    EXPECT_EQ(vu.envelope[0], e[0]);
    EXPECT_EQ(vu.envelope[1], e[1]);

    VuFollower first, second;
    first.Setup(48000, 300, 600);
    second.Setup(44100, 100, 200);
    const double other[] = {0.1, 0.9, 0.0, 0.3, -0.7, 0.2};
    // The copy is made before second runs, so both start from the same state. ProcessPair must
    // then equal two separate runs, even though the two followers have different rates and times.
    VuFollower alone = second;
    alone.Process(3, other);
    VuFollower::ProcessPair(first, frames, second, other, 3);
    EXPECT_EQ(first.envelope[0], e[0]);
    EXPECT_EQ(first.envelope[1], e[1]);
    EXPECT_EQ(second.envelope[0], alone.envelope[0]);
    EXPECT_EQ(second.envelope[1], alone.envelope[1]);
}

TEST(Meters, BlockPeakTakesTheLargestMagnitude)
{
    const double negative[] = {-0.9, -0.1, -0.3, -0.2};
    double l = -1, r = -1;
    // Left samples are -0.9 and -0.3 and right samples are -0.1 and -0.2. Starting l and r at -1
    // checks that the outputs are written, not maxed with their old values.
    BlockPeaks(2, negative, &l, &r);
    EXPECT_EQ(l, 0.9);
    EXPECT_EQ(r, 0.2);
    const double silence[] = {0.0, 0.0};
    // A silent block after a 0.9 peak must read 0, so no peak carries over between calls.
    BlockPeaks(1, silence, &l, &r);
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(r, 0.0);
}

TEST(Meters, PeakSmootherRisesAtOnceAndFallsInASecond)
{
    PeakSmoother s;
    // A rise of 0 gives a coefficient of 0, so the value jumps at once. The fall coefficient
    // 0.01^(1/86) takes 0.8 down to 0.008 after 86 silent calls, a 40 dB fall.
    s.Setup(86, 0, 1000);
    EXPECT_EQ(s.riseCoef, 0.0);
    EXPECT_EQ(s.fallCoef, std::pow(0.01, 1.0 / 86.0));
    s.Process(-0.8);
    EXPECT_EQ(s.value, 0.8);
    for (int i = 0; i < 86; ++i)
        s.Process(0.0);
    EXPECT_NEAR(s.value, 0.008, 1e-12);

    PeakSmoother exact; // blocks longer than a second
    // A first argument of 0 gives a fall coefficient of 0, so the value simply follows each input.
    exact.Setup(0, 0, 1000);
    EXPECT_EQ(exact.fallCoef, 0.0);
    exact.Process(0.8);
    exact.Process(0.3);
    EXPECT_EQ(exact.value, 0.3);
}

TEST(Meters, PeakHoldKeepsAValueForTwiceBlocksPerSecondPlusOne)
{
    for (int blocksPerSecond : {86, 3, 0}) {
        PeakHold hold;
        hold.blocksPerSecond = blocksPerSecond;
        // For 86 this is 173 calls counting the one that set the value; for 0 it is a single call,
        // so the next lower value replaces it at once.
        const int holdBlocks = 2 * blocksPerSecond + 1;
        // The -0.6 is held by magnitude, as 0.6.
        hold.Process(0.8, -0.6);
        for (int b = 1; b < holdBlocks; ++b) {
            hold.Process(0.1, 0.2);
            ASSERT_EQ(hold.held[0], 0.8) << blocksPerSecond << " block " << b;
            ASSERT_EQ(hold.held[1], 0.6);
        }
        // This is the first call after the hold, and it lets the current lower values in.
        hold.Process(0.1, 0.2);
        EXPECT_EQ(hold.held[0], 0.1) << blocksPerSecond;
        EXPECT_EQ(hold.held[1], 0.2) << blocksPerSecond;
    }
}

} // namespace
