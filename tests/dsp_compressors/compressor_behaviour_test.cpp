// How the three compressors act on signals: steady-state gains on constant and sine inputs, a
// pure side signal and ratio 1 passing untouched, release back to unity, the opto's two-stage
// release and the reduction of aliasing by oversampling.
#include "compressor_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>

using namespace compressor_test;

namespace {

// Runs the whole signal through c in blocks of blockFrames; returns the last block's minGain.
template <class C> double RunBlocks(C& c, std::vector<double>& signal, int blockFrames = 512)
{
    const int n = static_cast<int>(signal.size() / 2);
    for (int done = 0; done < n; done += blockFrames)
        c.Process(signal.data() + 2 * done, std::min(blockFrames, n - done));
    return c.minGain;
}

constexpr double kRate = 44100.0;

} // namespace

// Constant inputs settle exactly at the curves' steady points: the VCA at its hard-knee
// figure; the feedback types where their own output, fed back through the detector, gives the
// very envelope of the point (drive 0.001 makes the FET detector 0.8 and the opto detector 0.9
// times the output level; the opto's shelf has gain 1 at DC).
TEST(CompressorSteadyState, ConstantInputReachesTheCurvePoints)
{
    auto vca = MakeCompressor<VCACompressor>(kRate, false);
    vca->threshold = 0.1;
    vca->ratio = 4.0;
    std::vector<double> half = StereoConstant(2 * 44100, 0.5, 0.5);
    RunBlocks(*vca, half);
    EXPECT_NEAR(vca->envelope, 0.5, 1e-9);
    EXPECT_NEAR(vca->gain, 0.4, 1e-9);

    const struct {
        double envelope, gain;
    } fetPoints[] = { { 0.1, 0.9806271217489447 }, { 0.5, 0.5474357742060231 } },
      optoPoints[] = { { 0.5, 0.5474357742060231 }, { 1.0, 0.2395938482486536 } };
    for (const auto& point : fetPoints) {
        SCOPED_TRACE(::testing::Message() << "FET envelope " << point.envelope);
        auto fet = MakeCompressor<VintageFETCompressor>(kRate, false);
        fet->drive = 0.001;
        fet->ratioNorm = 1.0;
        const double level = point.envelope / (0.8 * point.gain);
        std::vector<double> signal = StereoConstant(2 * 44100, level, level);
        RunBlocks(*fet, signal);
        EXPECT_NEAR(fet->envelope, point.envelope, 1e-9);
        EXPECT_NEAR(fet->gain, point.gain, 1e-9);
    }
    for (const auto& point : optoPoints) {
        SCOPED_TRACE(::testing::Message() << "opto envelope " << point.envelope);
        auto opto = MakeCompressor<VintageOptoCompressor>(kRate, false);
        opto->drive = 0.001;
        const double level = point.envelope / (0.9 * point.gain);
        std::vector<double> signal = StereoConstant(10 * 44100, level, level);
        RunBlocks(*opto, signal);
        EXPECT_NEAR(opto->envelope, point.envelope, 1e-9);
        EXPECT_NEAR(opto->gain, point.gain, 1e-9);
    }
}

namespace {

// Smallest and largest gain over the last `tail` frames of a signal run through c, in blocks
// of 64 frames.
template <class C> std::pair<double, double> GainRangeAtEnd(C& c, std::vector<double>& signal, int tail)
{
    const int n = static_cast<int>(signal.size() / 2);
    double lowest = 1.0, highest = 0.0;
    for (int done = 0; done < n; done += 64) {
        c.Process(signal.data() + 2 * done, std::min(64, n - done));
        if (done >= n - tail) {
            lowest = std::min(lowest, c.minGain);
            highest = std::max(highest, c.gain);
        }
    }
    return { lowest, highest };
}

// Where the envelope of a rectified sine |sin| settles as a fraction of its peak, for a one-pole
// follower whose attack pulls (1 - attackCoef) and whose release pulls (1 - releaseCoef) per
// frame: the angle phi at which the pulls over a half cycle balance,
// rho * (2 cos phi - sin phi (pi - 2 phi)) = 2 phi sin phi - 2 (1 - cos phi), rho the pull ratio.
double RectifiedSineEnvelopeFraction(double attackCoef, double releaseCoef)
{
    const double rho = (1.0 - attackCoef) / (1.0 - releaseCoef);
    double lo = 0.0, hi = std::numbers::pi / 2;
    for (int i = 0; i < 60; ++i) {
        const double phi = 0.5 * (lo + hi);
        const double s = std::sin(phi);
        const double attack = 2.0 * std::cos(phi) - s * (std::numbers::pi - 2.0 * phi);
        const double release = 2.0 * phi * s - 2.0 * (1.0 - std::cos(phi));
        (rho * attack > release ? lo : hi) = phi;
    }
    return std::sin(lo);
}

} // namespace

// Sines whose level is chosen so that each detector settles at a curve point of known gain.
TEST(CompressorSteadyState, SineSettlesAtTheCurvePoints)
{
    {
        // VCA: the RMS of a sine of amplitude 0.5 * sqrt 2 is 0.5; threshold 0.1, ratio 4 -> 0.4.
        auto vca = MakeCompressor<VCACompressor>(kRate, false);
        vca->threshold = 0.1;
        vca->ratio = 4.0;
        std::vector<double> s
            = StereoSine(3 * 44100, 1000, kRate, 0.5 * std::sqrt(2.0), 0.5 * std::sqrt(2.0));
        const auto [lowest, highest] = GainRangeAtEnd(*vca, s, 4410);
        EXPECT_NEAR(lowest, 0.4, 2e-3);
        EXPECT_NEAR(highest, 0.4, 2e-3);
    }
    constexpr double kEnvelope = 0.5, kGain = 0.5474357742060231;
    {
        // FET with the shortest attack and the longest release holds the peak of the detector,
        // 0.8 times the output's peak; the sine's samples hit its crests (period 40 frames).
        auto fet = MakeCompressor<VintageFETCompressor>(kRate, false, false);
        fet->drive = 0.001;
        fet->ratioNorm = 1.0;
        fet->SetAttack(0.0f);
        fet->SetRelease(1.0f);
        const double amplitude = kEnvelope / (0.8 * kGain);
        std::vector<double> s = StereoSine(3 * 44100, kRate / 40, kRate, amplitude, amplitude);
        const auto [lowest, highest] = GainRangeAtEnd(*fet, s, 4410);
        EXPECT_NEAR(lowest, kGain, 1e-3);
        EXPECT_NEAR(highest, kGain, 1e-3);
    }
    {
        // Opto: the detector's peak is 0.9 times the output's peak times the shelf's gain at
        // 1 kHz; 10 ms attack against 60 ms release settles at a fixed fraction of that peak.
        auto opto = MakeCompressor<VintageOptoCompressor>(kRate, false, false);
        opto->drive = 0.001;
        const double shelf = std::pow(10.0, opto->detectorShelf.responseDb(1000 / kRate) / 20.0);
        const double fraction = RectifiedSineEnvelopeFraction(opto->attackCoef, opto->fastReleaseCoef);
        const double amplitude = kEnvelope / (fraction * 0.9 * shelf * kGain);
        std::vector<double> s = StereoSine(10 * 44100, 1000, kRate, amplitude, amplitude);
        const auto [lowest, highest] = GainRangeAtEnd(*opto, s, 4410);
        EXPECT_NEAR(lowest, kGain, 3e-3);
        EXPECT_NEAR(highest, kGain, 3e-3);
    }
}

template <class C> class CompressorBehaviour : public ::testing::Test {
};
using CompressorTypes = ::testing::Types<VCACompressor, VintageFETCompressor, VintageOptoCompressor>;
TYPED_TEST_SUITE(CompressorBehaviour, CompressorTypes);

// The detectors listen to the mid signal only: however loud, L = -R leaves the gain at 1.
TYPED_TEST(CompressorBehaviour, PureSideSignalIsIgnored)
{
    for (bool oversampled : { false, true }) {
        SCOPED_TRACE(::testing::Message() << "oversampled " << oversampled);
        auto c = MakeCompressor<TypeParam>(kRate, oversampled);
        const std::vector<double> in = StereoSine(44100, 440, kRate, 0.9, -0.9);
        std::vector<double> out = in;
        double lowest = 1.0;
        for (int done = 0; done < 44100; done += 441) {
            c->Process(out.data() + 2 * done, 441);
            lowest = std::min(lowest, c->minGain);
        }
        EXPECT_EQ(lowest, 1.0);
        if (!oversampled) {
            for (size_t i = 0; i < in.size(); ++i)
                ASSERT_EQ(out[i], in[i] + compressor_frame::kAntiDenormal) << "sample " << i;
        }
    }
}

TEST(CompressorBehaviour, RatioOneLeavesTheGainAtUnity)
{
    auto vca = MakeCompressor<VCACompressor>(kRate, false);
    vca->ratio = 1.0; // the signal stays far above the 0.001 threshold
    auto fet = MakeCompressor<VintageFETCompressor>(kRate, false);
    fet->ratioNorm = 0.0; // ratio knob at its minimum, drive 1.0
    const std::vector<double> in = StereoSine(44100, 440, kRate, 0.9, 0.7);
    const std::function<void(double*, int)> process[] = {
        [&](double* b, int n) { vca->Process(b, n); },
        [&](double* b, int n) { fet->Process(b, n); },
    };
    const double* minGain[] = { &vca->minGain, &fet->minGain };
    for (int type = 0; type < 2; ++type) {
        SCOPED_TRACE(type == 0 ? "VCA" : "FET");
        std::vector<double> out = in;
        for (int done = 0; done < 44100; done += 441) {
            process[type](out.data() + 2 * done, 441);
            ASSERT_EQ(*minGain[type], 1.0);
        }
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_EQ(out[i], in[i] + compressor_frame::kAntiDenormal) << "sample " << i;
    }
}

// After a loud burst the envelope falls, block by block, and the gain returns to unity in
// silence. (The gain itself need not rise monotonically, since near full reduction the feedback
// curve is not monotonic: its gain falls by about 0.0001 while u falls from 3.23 to 2.92.)
TYPED_TEST(CompressorBehaviour, ReleasesToUnityAfterABurst)
{
    for (bool oversampled : { false, true }) {
        SCOPED_TRACE(::testing::Message() << "oversampled " << oversampled);
        auto c = MakeCompressor<TypeParam>(kRate, oversampled);
        std::vector<double> burst = StereoSine(22050, 440, kRate, 0.9, 0.9);
        EXPECT_LT(RunBlocks(*c, burst), 0.5);

        std::vector<double> silence(2 * 512, 0.0);
        double previous = c->envelope;
        for (int block = 0; block < 10 * 44100 / 512; ++block) {
            std::fill(silence.begin(), silence.end(), 0.0);
            c->Process(silence.data(), 512);
            if (block > 0) {
                ASSERT_LE(c->envelope, previous) << "block " << block;
            }
            previous = c->envelope;
        }
        EXPECT_GT(c->gain, 0.9999);
        if (std::is_same_v<TypeParam, VCACompressor>) {
            EXPECT_EQ(c->gain, 1.0); // the envelope is back below the threshold
        }
    }
}

// The opto releases with the 60 ms coefficient until the envelope has fallen to nine tenths of
// its value at the last attack frame, then with the 600 ms coefficient.
TEST(CompressorBehaviour, OptoReleasesInTwoStages)
{
    auto c = MakeCompressor<VintageOptoCompressor>(kRate, false, false);
    c->drive = 0.001;
    // A steady level, then a step up, so that the last frames before the silence attack.
    std::vector<double> burst = StereoConstant(44100, 1.2, 1.2);
    std::fill(burst.end() - 128, burst.end(), 2.4);
    RunBlocks(*c, burst);
    ASSERT_TRUE(c->attacking);

    // Silence, frame by frame. The shelf answers the step down with a short transient (which
    // may still attack); after 200 frames its tail has died away.
    double frame[2];
    int releaseStart = -1, lastFastFrame = -1, slowFrames = 0;
    double knee = 0.0;
    for (int i = 0; i < 44100; ++i) {
        const double before = c->envelope;
        const bool wasAttacking = c->attacking;
        frame[0] = frame[1] = 0.0;
        c->ApplyCompression(frame, 1);
        if (wasAttacking && !c->attacking) {
            releaseStart = i;
            knee = 0.9 * before;
            EXPECT_EQ(c->releaseKnee, knee);
        }
        if (i < 200)
            continue;
        ASSERT_GE(releaseStart, 0);
        ASSERT_FALSE(c->attacking);
        const double ratio = c->envelope / before;
        if (before > knee) {
            EXPECT_NEAR(ratio, c->fastReleaseCoef, 1e-12) << "frame " << i;
            lastFastFrame = i;
        } else {
            EXPECT_NEAR(ratio, c->slowReleaseCoef, 1e-12) << "frame " << i;
            ++slowFrames;
        }
    }
    // Falling by a tenth at 60 ms takes ln(0.9) / ln(fast) frames (about 280); the shelf's
    // transient holds the first frames back a little.
    EXPECT_NEAR(lastFastFrame + 1 - releaseStart, std::log(0.9) / std::log(c->fastReleaseCoef), 8.0);
    EXPECT_GT(slowFrames, 40000);
}

namespace {

// Energy of the left channel of n frames at the bins that are not multiples of fundamentalBin,
// relative to the energy at its multiples, in dB. The signal must hold whole periods.
double AliasEnergyDb(const double* frames, int n, int fundamentalBin)
{
    std::vector<std::complex<double>> twiddle(n);
    for (int i = 0; i < n; ++i)
        twiddle[i] = std::polar(1.0, -2.0 * std::numbers::pi * i / n);
    double harmonic = 0.0, alias = 0.0;
    for (int k = 1; k <= n / 2; ++k) {
        std::complex<double> x = 0.0;
        for (int i = 0; i < n; ++i)
            x += frames[2 * i] * twiddle[(static_cast<long>(k) * i) % n];
        (k % fundamentalBin == 0 ? harmonic : alias) += std::norm(x);
    }
    return 10.0 * std::log10(alias / harmonic);
}

} // namespace

// A FET compressor driven hard by a 15 kHz sine modulates its gain at the signal's rate; the
// products above half the rate fold back. Running the loop at twice the rate behind the
// anti-alias filters must leave clearly less of them.
TEST(CompressorBehaviour, OversamplingReducesFetAliasing)
{
    constexpr int n = 4096;
    constexpr int bin = 1400; // 15073 Hz, whole periods in n frames
    double aliasDb[2];
    for (bool oversampled : { false, true }) {
        auto c = MakeCompressor<VintageFETCompressor>(kRate, oversampled, false);
        c->drive = 0.2;
        c->ratioNorm = 1.0;
        c->SetAttack(0.0f);
        c->SetRelease(0.0f);
        std::vector<double> s = StereoSine(44100 + n, bin * kRate / n, kRate, 0.5, 0.5);
        EXPECT_LT(RunBlocks(*c, s), 0.05); // hard compression
        aliasDb[oversampled] = AliasEnergyDb(s.data() + 2 * 44100, n, bin);
    }
    EXPECT_LT(aliasDb[1], aliasDb[0] - 6.0)
        << "without " << aliasDb[0] << " dB, with " << aliasDb[1] << " dB";
}
