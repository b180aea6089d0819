// Coefficients and curves of the three compressors against golden figures: time coefficients
// at 44100 and 48000 Hz with and without oversampling (reached along every order of set-up
// calls), the opto detector shelf, the FET and opto gain curves and the FET detector.
#include "compressor_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace compressor_test;

namespace {

// Attack and release coefficients of the VCA and FET classes for one position x of both knobs.
struct TimeRow {
    // Sample rate before any oversampling.
    double rate;
    bool oversampled;
    // Normalised knob position from 0 to 1, applied to both attack and release.
    float x;
    // Expected coefficients, compared for exact equality.
    double attack;
    double release;
};

// The same coefficients must come out whichever way the rate, the oversampling and the knobs
// were set: the plug-in's order (knobs, oversampling, rate), a knob turned after the set-up, and
// oversampling switched on after the rate.
template <class C> void ExpectTimeCoefficients(const TimeRow& row)
{
    SCOPED_TRACE(
        ::testing::Message() << "rate " << row.rate << " oversampled " << row.oversampled << " x " << row.x);

    // Rate set last, after the knobs and oversampling.
    auto plugInOrder = std::make_unique<C>();
    plugInOrder->SetAttack(row.x);
    plugInOrder->SetRelease(row.x);
    plugInOrder->SetOversampling(row.oversampled);
    SetRate(*plugInOrder, row.rate);

    // Knobs turned after the rate and oversampling are set.
    auto knobsLast = std::make_unique<C>();
    knobsLast->SetOversampling(row.oversampled);
    SetRate(*knobsLast, row.rate);
    knobsLast->SetAttack(row.x);
    knobsLast->SetRelease(row.x);

    // Oversampling switched after the rate.
    auto switchedLast = std::make_unique<C>();
    switchedLast->SetAttack(row.x);
    switchedLast->SetRelease(row.x);
    SetRate(*switchedLast, row.rate);
    switchedLast->SetOversampling(row.oversampled);

    // Exact equality means each order of calls must reach the coefficients by the same arithmetic,
    // not just to within rounding.
    for (const C* c : { plugInOrder.get(), knobsLast.get(), switchedLast.get() }) {
        EXPECT_EQ(c->attackCoef, row.attack);
        EXPECT_EQ(c->releaseCoef, row.release);
    }
}

} // namespace

TEST(CompressorCoefficients, VcaAttackAndRelease)
{
    // Each oversampled coefficient is the square root of the base-rate one, because doubling the
    // rate halves the time per sample; for example 0.988726² ≈ 0.977579.
    const TimeRow rows[] = {
        { 44100, false, 0.0f, 0.9775794252591526, 0.9997732683378947 },
        { 44100, false, 1.0f, 0.9992444276899072, 0.999994331081828 },
        { 44100, true, 0.0f, 0.988726162928418, 0.999886627742313 },
        { 44100, true, 1.0f, 0.999622142456792, 0.9999971655368969 },
        { 48000, false, 0.0f, 0.9793821813312401, 0.9997916883665486 },
        { 48000, false, 1.0f, 0.9993057966262922, 0.99999479168023 },
        { 48000, true, 0.0f, 0.9896373989149966, 0.9998958387584922 },
        { 48000, true, 1.0f, 0.9996528380524371, 0.9999973958367242 },
    };
    for (const TimeRow& row : rows)
        ExpectTimeCoefficients<VCACompressor>(row);
}

TEST(CompressorCoefficients, FetAttackAndRelease)
{
    // The square-root relation holds here too: 0.685279² ≈ 0.469608 at the shortest attack.
    const TimeRow rows[] = {
        { 44100, false, 0.0f, 0.46960756614025856, 0.9996512033519847 },
        { 44100, false, 1.0f, 0.981280971111071, 0.9999854643768218 },
        { 44100, true, 0.0f, 0.6852791884628181, 0.9998255864659519 },
        { 44100, true, 1.0f, 0.9905962704911981, 0.9999927321620001 },
        { 48000, false, 0.0f, 0.4993517885992762, 0.999679538538234 },
        { 48000, false, 1.0f, 0.9827887246204291, 0.9999866453883189 },
        { 48000, true, 0.0f, 0.7066482778577162, 0.9998397564301161 },
        { 48000, true, 1.0f, 0.9913570116867229, 0.9999933226718661 },
    };
    for (const TimeRow& row : rows)
        ExpectTimeCoefficients<VintageFETCompressor>(row);
}

TEST(CompressorCoefficients, KnobPositionsBecomeMilliseconds)
{
    auto vca = std::make_unique<VCACompressor>();
    vca->SetAttack(0.1f); // 0.1 * 29 + 1 in single precision
    // 0.1f * 29 + 1 computed in float is not exactly 3.9; exact equality with the float-rounded
    // value pins single-precision arithmetic.
    EXPECT_EQ(vca->attackMs, 3.9000000953674316);
    vca->SetAttack(1.0f);
    vca->SetRelease(1.0f);
    // Knob 1 gives the top of the VCA ranges: 1 * 29 + 1 = 30 ms attack and 4000 ms release.
    EXPECT_EQ(vca->attackMs, 30.0);
    EXPECT_EQ(vca->releaseMs, 4000.0);

    auto fet = std::make_unique<VintageFETCompressor>();
    fet->SetAttack(0.0f);
    fet->SetRelease(0.0f);
    // The FET attack runs from 0.03 to 1.2 ms and its release from 65 to 1560 ms; EXPECT_DOUBLE_EQ
    // allows for rounding in the mapping.
    EXPECT_EQ(fet->attackMs, 0.03);
    EXPECT_DOUBLE_EQ(fet->releaseMs, 65.0);
    fet->SetAttack(1.0f);
    fet->SetRelease(1.0f);
    EXPECT_DOUBLE_EQ(fet->attackMs, 1.2);
    EXPECT_DOUBLE_EQ(fet->releaseMs, 1560.0);
}

TEST(CompressorCoefficients, VcaMeanSquare)
{
    const struct {
        double rate;
        bool oversampled;
        double rmsCoef;
    } rows[] = {
        { 44100, false, 0.999725180352125 },
        { 44100, true, 0.9998625807340351 },
        { 48000, false, 0.9997475066292926 },
        { 48000, true, 0.9998737453445273 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "rate " << row.rate << " oversampled " << row.oversampled);
        auto setFirst = MakeCompressor<VCACompressor>(row.rate, row.oversampled);
        EXPECT_EQ(setFirst->rmsCoef, row.rmsCoef);
        // Switching oversampling on after set-up must recompute the mean-square coefficient
        // exactly.
        auto switchedLast = MakeCompressor<VCACompressor>(row.rate, false);
        switchedLast->SetOversampling(row.oversampled);
        EXPECT_EQ(switchedLast->rmsCoef, row.rmsCoef);
    }
}

TEST(CompressorCoefficients, OptoTimesInSinglePrecision)
{
    // The 44100 Hz rows are the figures rounded to eight places; every value must be a float.
    const struct {
        double rate;
        bool oversampled;
        double attack, fastRelease, slowRelease;
        // 5e-9 covers the eight-place rounding of the 44100 Hz figures; the 48000 Hz rows are
        // exact float values, so their tolerance is 0.
        double tolerance;
    } rows[] = {
        { 44100, false, 0.99773502, 0.99962217, 0.99996221, 5e-9 },
        { 44100, true, 0.99886686, 0.99981105, 0.99998111, 5e-9 },
        { 48000, false, 0.9979188442230225, 0.9996528625488281, 0.999965250492096, 0.0 },
        { 48000, true, 0.9989588856697083, 0.9998264312744141, 0.9999826550483704, 0.0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "rate " << row.rate << " oversampled " << row.oversampled);
        auto setFirst = MakeCompressor<VintageOptoCompressor>(row.rate, row.oversampled);
        auto switchedLast = MakeCompressor<VintageOptoCompressor>(row.rate, false);
        switchedLast->SetOversampling(row.oversampled);
        for (const VintageOptoCompressor* c : { setFirst.get(), switchedLast.get() }) {
            EXPECT_NEAR(c->attackCoef, row.attack, row.tolerance);
            EXPECT_NEAR(c->fastReleaseCoef, row.fastRelease, row.tolerance);
            EXPECT_NEAR(c->slowReleaseCoef, row.slowRelease, row.tolerance);
            // A value that survives a round trip through float unchanged is exactly representable
            // as a float.
            for (double coef : { c->attackCoef, c->fastReleaseCoef, c->slowReleaseCoef })
                EXPECT_EQ(static_cast<double>(static_cast<float>(coef)), coef);
        }
    }
}

TEST(CompressorCoefficients, OptoDetectorShelf)
{
    struct Row {
        const char* what;
        std::unique_ptr<VintageOptoCompressor> c;
        double b0, b1, b2, a1, a2;
    };
    // The oversampled 44100 Hz design matches the 88200 Hz design, so the shelf is designed at the
    // doubled rate.
    Row rows[] = {
        { "44100 Hz", MakeCompressor<VintageOptoCompressor>(44100, false), 1.9036191994354599,
            -3.3679405126788744, 1.4885224215281683, -1.6819328776843399, 0.7061339859690939 },
        { "44100 Hz oversampled", MakeCompressor<VintageOptoCompressor>(44100, true), 1.9473690918875248,
            -3.6639001705850087, 1.7230779742512232, -1.8346671532408345, 0.8412140487945735 },
        { "88200 Hz", MakeCompressor<VintageOptoCompressor>(88200, false), 1.9473690918875248,
            -3.6639001705850087, 1.7230779742512232, -1.8346671532408345, 0.8412140487945735 },
    };
    // Switching on and back off must restore the base-rate coefficients that row 0 expects.
    rows[0].c->SetOversampling(true);
    rows[0].c->SetOversampling(false); // switching back restores the base-rate design
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Dsp::BiquadCoefficients& s = row.c->detectorShelf.stage(0);
        // The shelf is a single biquad stage.
        EXPECT_EQ(row.c->detectorShelf.numStages(), 1);
        EXPECT_DOUBLE_EQ(s.b0, row.b0);
        EXPECT_DOUBLE_EQ(s.b1, row.b1);
        EXPECT_DOUBLE_EQ(s.b2, row.b2);
        EXPECT_DOUBLE_EQ(s.a1, row.a1);
        EXPECT_DOUBLE_EQ(s.a2, row.a2);
    }
}

namespace {

// Runs one silent frame through the gain loop with the envelope held where it is (release
// coefficients 1, detector silent) and returns the gain it computes.
double GainAtEnvelope(VintageFETCompressor& c, double envelope)
{
    // With drive 0 the detector is silent, so it never exceeds the envelope and no attack happens;
    // release 1 then holds the envelope unchanged for the frame.
    c.drive = 0.0;
    c.releaseCoef = 1.0;
    c.envelope = envelope;
    double frame[2] = { 0.0, 0.0 };
    c.ApplyCompression(frame, 1);
    return c.gain;
}

double GainAtEnvelope(VintageOptoCompressor& c, double envelope)
{
    c.drive = 0.0;
    // The opto has two release coefficients, so both are set to 1 to hold the envelope.
    c.fastReleaseCoef = 1.0;
    c.slowReleaseCoef = 1.0;
    c.envelope = envelope;
    double frame[2] = { 0.0, 0.0 };
    c.ApplyCompression(frame, 1);
    return c.gain;
}

} // namespace

TEST(CompressorCurves, FetGainAtSteadyEnvelope)
{
    const struct {
        double envelope, gain;
    } rows[] = { { 0.1, 0.9806271217489447 }, { 0.5, 0.5474357742060231 }, { 1.0, 0.0285188121894977 },
        { 2.0, 0.0 } };
    auto c = std::make_unique<VintageFETCompressor>();
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(GainAtEnvelope(*c, row.envelope), row.gain) << "envelope " << row.envelope;
        // The envelope is unchanged after the frame, so the gain belongs to exactly that envelope.
        EXPECT_EQ(c->envelope, row.envelope);
        // With a single frame, the block's smallest gain is that frame's gain.
        EXPECT_EQ(c->minGain, c->gain);
    }
}

TEST(CompressorCurves, OptoGainAtSteadyEnvelope)
{
    const struct {
        double envelope, gain;
    } rows[] = { { 0.1, 0.9033985372862995 }, { 0.5, 0.5474357742060231 }, { 1.0, 0.2395938482486536 },
        { 2.0, 0.0285188121894977 }, { 5.0, 0.0 } };
    auto c = std::make_unique<VintageOptoCompressor>();
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(GainAtEnvelope(*c, row.envelope), row.gain) << "envelope " << row.envelope;
        EXPECT_EQ(c->envelope, row.envelope);
    }
}

TEST(CompressorCurves, FetDetectorScalesTheOutputSum)
{
    // With both time coefficients 0 the envelope takes the detector value of the frame.
    const struct {
        double drive, ratioNorm, left, right, detector;
    } rows[] = {
        { 0.001, 1.0, 1.0, 1.0, 0.8 },
        { 0.001, 1.0, 0.0625, 0.0625, 0.0 }, // 0.05 is below the -25 dB floor (0.0562341)
        { 1.0, 1.0, 0.00007, 0.00007, 0.0 }, // 0.056 too
        { 1.0, 1.0, 0.000075, 0.000075, 0.06 }, { 1.0, 1.0, 0.5, -0.5, 0.0 }, // a pure side signal
        { 1.0, 0.0, 1.0, 1.0, 0.0 }, // ratio knob at its minimum
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "left " << row.left << " right " << row.right);
        auto c = std::make_unique<VintageFETCompressor>();
        c->drive = row.drive;
        c->ratioNorm = row.ratioNorm;
        // Coefficients of 0 make the envelope equal to the frame's detector value, for attack and
        // release alike.
        c->attackCoef = 0.0;
        c->releaseCoef = 0.0;
        double frame[2] = { row.left, row.right };
        c->ApplyCompression(frame, 1);
        EXPECT_NEAR(c->envelope, row.detector, 1e-12);
    }
}

// Switching oversampling must leave the analogue stage at the base rate.
template <class C> class AnalogueStageRate : public ::testing::Test {
};
using CompressorTypes = ::testing::Types<VCACompressor, VintageFETCompressor, VintageOptoCompressor>;
TYPED_TEST_SUITE(AnalogueStageRate, CompressorTypes);

TYPED_TEST(AnalogueStageRate, StaysAtTheBaseRateWhenOversampling)
{
    auto c = MakeCompressor<TypeParam>(48000, false);
    // The analogue stage's coefficients are taken at 48000 Hz before oversampling is switched on.
    const double dcPole = c->analogue.dcBlocker.b1;
    const Dsp::BiquadCoefficients bump = c->analogue.bump.stage(0);
    c->SetOversampling(true);
    EXPECT_EQ(c->sampleRate, 48000);
    EXPECT_EQ(c->analogue.sampleRate, 48000);
    EXPECT_EQ(c->analogue.dcBlocker.b1, dcPole);
    EXPECT_EQ(c->analogue.bump.stage(0).b0, bump.b0);
    EXPECT_EQ(c->analogue.bump.stage(0).a1, bump.a1);
    // bump75 is set for the FET and opto types but not for the VCA.
    EXPECT_EQ(c->analogue.bump75, (!std::is_same_v<TypeParam, VCACompressor>));
}
