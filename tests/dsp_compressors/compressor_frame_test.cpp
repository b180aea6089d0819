// The frame shared by the three compressors: up- and down-sampling layout, the anti-alias
// filters' response, the right-channel gain offset, empty and long blocks, odd rates and the
// real-time guarantee of Process.
#include "alloc_counter.h"
#include "compressor_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace compressor_test;

// With a pass-through filter the raw layout shows. Each of the 2 input frames is doubled and
// followed by one zero frame, so (0.1, 0.2) lands as 0.2, 0.4, 0, 0 in slots 4 to 7. The 99.0 fill
// proves every one of the 8 slots is written.
TEST(CompressorFrame, UpsampleWritesScaledFramesAndZerosAheadOfTheFilter)
{
    compressor_frame::AntiAliasFilter passThrough;
    passThrough.setPassThrough();
    const double in[] = { 0.5, -0.25, 0.1, 0.2 };
    double out[8];
    std::fill(std::begin(out), std::end(out), 99.0);
    compressor_frame::Upsample(passThrough, in, out, 2, 2);
    const double expected[] = { 1.0, -0.5, 0.0, 0.0, 0.2, 0.4, 0.0, 0.0 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], expected[i]) << "sample " << i;
}

// The 1e9 frames would show if they were kept or mixed in, so the exact match proves that only the
// first of every 2 oversampled frames survives. The count 6 is oversampled frames, giving 3 output
// frames.
TEST(CompressorFrame, DownsampleKeepsTheFirstFrameOfEachPair)
{
    compressor_frame::AntiAliasFilter passThrough;
    passThrough.setPassThrough();
    double oversampled[] = { 1.0, 2.0, 1e9, -1e9, 3.0, 4.0, 1e9, -1e9, 5.0, 6.0, 1e9, -1e9 };
    double out[6] = {};
    compressor_frame::Downsample(passThrough, oversampled, out, 6, 2);
    const double expected[] = { 1.0, 2.0, 3.0, 4.0, 5.0, 6.0 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], expected[i]) << "sample " << i;
}

TEST(CompressorFrame, AntiAliasFiltersAreNineDbDownAtTwentyKilohertz)
{
    // Frequencies in Hz of the doubled rate 88200 Hz.
    const struct {
        double hz, minDb, maxDb;
    } rows[] = {
        { 0.0, -1e-9, 1e-9 },
        { 1000.0, -0.1, 1e-9 },
        { 20000.0, -9.01, -8.99 },
        { 25000.0, -200, -9.0 },
        { 35000.0, -200, -9.0 },
        { 44000.0, -200, -9.0 },
    };
    // Both filters must be flat within 1e-9 dB at DC, lose under 0.1 dB at 1 kHz, sit 9 dB down
    // within 0.01 dB at 20 kHz and stay at least 9 dB down above that.
    auto c = MakeCompressor<VintageFETCompressor>(44100, true);
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.hz << " Hz");
        for (const auto* filter : { &c->upFilter, &c->downFilter }) {
            // responseDb takes a fraction of the doubled rate, so 20 kHz is passed as about
            // 0.2268.
            const double db = filter->responseDb(row.hz / 88200.0);
            EXPECT_GE(db, row.minDb);
            EXPECT_LE(db, row.maxDb);
        }
    }
}

TEST(CompressorFrame, RightGainOffsetFromDraw)
{
    const struct {
        int draw;
        double offset;
    } rows[] = {
        { 99, -0.005 },
        { 100, 0.00505 },
        { 0, -0.00005 },
        { 199, 0.01 },
        { 299, -0.005 },
        { 2147483647, -0.0024 },
    };
    // The rows fit 0.00005 × (draw % 200 + 1), negative for remainders below 100. For example, 299
    // leaves 99 and gives −0.005, and 2147483647 leaves 47 and gives −48 × 0.00005 = −0.0024.
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(compressor_frame::RightGainOffsetFromDraw(row.draw), row.offset)
            << "draw " << row.draw;
}

// This empty fixture makes each typed test run once for each of the three classes.
template <class C> class CompressorFrameTyped : public ::testing::Test {
};
using CompressorTypes = ::testing::Types<VCACompressor, VintageFETCompressor, VintageOptoCompressor>;
TYPED_TEST_SUITE(CompressorFrameTyped, CompressorTypes);

TYPED_TEST(CompressorFrameTyped, ConstructionDrawsOnceWithoutSeeding)
{
    // Seeding with 4711 twice replays one sequence. The constructor must take exactly the first
    // value for its offset without reseeding, or the next draw would not equal second.
    std::srand(4711);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(4711);
    auto c = std::make_unique<TypeParam>();
    EXPECT_EQ(c->rightGainOffset, compressor_frame::RightGainOffsetFromDraw(first));
    EXPECT_EQ(std::rand(), second);
}

TYPED_TEST(CompressorFrameTyped, RightOffsetOnlyWithSaturationOnAStereoSignal)
{
    const struct {
        bool saturationOn, stereo, offsetApplies;
    } rows[]
        = { { false, false, false }, { true, false, false }, { false, true, false }, { true, true, true } };
    // Only the saturated stereo row scales right by 1 + rightGainOffset, and with gain 1 the left
    // stays exactly 0.5.
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "saturation " << row.saturationOn << " stereo " << row.stereo);
        auto c = std::make_unique<TypeParam>(); // gain 1, no compression before the first frame
        c->rightGainOffset = 0.01;
        c->saturationOn = row.saturationOn;
        c->SetStereo(row.stereo);
        double frame[2] = { 0.5, 0.5 };
        c->ApplyCompression(frame, 1);
        EXPECT_EQ(frame[0], 0.5);
        EXPECT_EQ(frame[1], row.offsetApplies ? 0.5 * 1.01 : 0.5);
    }
}

TYPED_TEST(CompressorFrameTyped, EmptyBlockChangesNothingAndReportsNoReduction)
{
    for (bool oversampled : { false, true }) {
        SCOPED_TRACE(::testing::Message() << "oversampled " << oversampled);
        auto c = MakeCompressor<TypeParam>(44100, oversampled);
        // The loud run pushes minGain below 0.5 and moves gain and envelope. A zero-frame call
        // must then reset only minGain to 1.0 and leave state and buffer alone.
        std::vector<double> loud = StereoSine(4410, 1000, 44100, 1.0, 1.0);
        c->Process(loud.data(), 4410);
        ASSERT_LT(c->minGain, 0.5);
        const double gain = c->gain;
        const double envelope = c->envelope;
        double untouched[2] = { 0.25, -0.25 };
        c->Process(untouched, 0);
        EXPECT_EQ(c->minGain, 1.0);
        EXPECT_EQ(c->gain, gain);
        EXPECT_EQ(c->envelope, envelope);
        EXPECT_EQ(untouched[0], 0.25);
        EXPECT_EQ(untouched[1], -0.25);
    }
}

// A block longer than the oversampling buffer holds must give what one pass over a buffer
// large enough gives: the reference runs the frame's steps by hand on a big buffer.
TYPED_TEST(CompressorFrameTyped, LongOversampledBlockEqualsOnePass)
{
    constexpr int n = 20000;
    auto c = MakeCompressor<TypeParam>(44100, true);
    auto reference = MakeCompressor<TypeParam>(44100, true);
    for (TypeParam* x : { c.get(), reference.get() }) {
        x->saturationOn = true;
        x->SetStereo(true);
    }
    // Each construction draws its own offset, so without this copy the right channels would
    // differ.
    reference->rightGainOffset = c->rightGainOffset;

    // A burst that builds up and dies away, so the smallest gain falls in the second piece.
    std::vector<double> in = StereoSine(n, 997, 44100, 0.3, 0.25);
    // The half-sine swell peaks at frame n / 2 = 10000 and falls to 0 at both ends.
    for (int i = 0; i < n; ++i) {
        const double swell = std::sin(3.14159 * i / n);
        in[2 * i] *= swell;
        in[2 * i + 1] *= swell;
    }

    std::vector<double> out = in;
    c->Process(out.data(), n);

    std::vector<double> expected = in;
    // The reference repeats the frame's steps in order: analogue stage, the anti-denormal constant
    // on every sample, upsampling n frames to 2n, compression of all 2n at once, then
    // downsampling. Exact equality needs the same order.
    reference->analogue.SetStereo(true);
    reference->analogue.Process(expected.data(), n);
    for (double& s : expected)
        s += compressor_frame::kAntiDenormal;
    std::vector<double> big(4 * static_cast<size_t>(n));
    compressor_frame::Upsample(reference->upFilter, expected.data(), big.data(), n, 2);
    reference->ApplyCompression(big.data(), 2 * n);
    compressor_frame::Downsample(reference->downFilter, big.data(), expected.data(), 2 * n, 2);

    EXPECT_EQ(out, expected);
    EXPECT_EQ(c->minGain, reference->minGain);
    // This guards against a trivial match: the burst must really compress.
    EXPECT_LT(c->minGain, 0.9);
}

TYPED_TEST(CompressorFrameTyped, FiniteAtOddRatesAndBeforeTheFirstSetUp)
{
    const struct {
        // At 1234.5678, SetRate hands the VCA 1234 after truncation. The sine sits at 0.37 of the
        // rate, near Nyquist, with the left at 1.5, beyond full scale, and the right inverted.
        double rate; // 0: no set-up at all
    } rows[] = { { 0.0 }, { 8000.0 }, { 1234.5678 } };
    for (const auto& row : rows) {
        for (bool oversampled : { false, true }) {
            SCOPED_TRACE(::testing::Message() << "rate " << row.rate << " oversampled " << oversampled);
            auto c = std::make_unique<TypeParam>();
            SetCompressing(*c);
            c->saturationOn = true;
            c->SetStereo(true);
            c->SetOversampling(oversampled);
            if (row.rate > 0.0)
                SetRate(*c, row.rate);
            // The signal still needs a rate when the compressor has none, and 44100 builds only
            // the signal.
            const double rate = row.rate > 0.0 ? row.rate : 44100.0;
            std::vector<double> buffer = StereoSine(4096, rate * 0.37, rate, 1.5, -0.7);
            // Processing in place feeds each block's output back in as the next input.
            for (int block = 0; block < 8; ++block)
                c->Process(buffer.data(), 4096);
            EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](double s) { return std::isfinite(s); }));
            EXPECT_TRUE(std::isfinite(c->minGain));
            EXPECT_TRUE(std::isfinite(c->envelope));
        }
    }
}

TYPED_TEST(CompressorFrameTyped, ProcessAllocatesNothing)
{
    for (bool oversampled : { false, true }) {
        SCOPED_TRACE(::testing::Message() << "oversampled " << oversampled);
        auto c = MakeCompressor<TypeParam>(48000, oversampled);
        c->saturationOn = true;
        c->SetStereo(true);
        std::vector<double> buffer = StereoSine(20000, 440, 48000, 0.8, 0.8);
        // The buffer is made before the scope so its own allocation is not counted. Both a
        // 512-frame and a 20000-frame block must then allocate nothing.
        tdl::test::AllocationScope scope;
        c->Process(buffer.data(), 512);
        c->Process(buffer.data(), 20000);
        EXPECT_EQ(scope.Allocations(), 0u);
    }
}
