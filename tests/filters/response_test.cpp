// Each design checked by its measured magnitude response (impulse response and DFT) against the
// closed-form responses of the bilinear-mapped prototypes and the cookbook formulas.
#include "filter_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace tdl::test;

// One expected point of a response: a frequency in Hz, the level in dB it should measure, and the
// allowed absolute error in dB.
struct ResponseRow {
    double freqHz, expectedDb, toleranceDb;
};

// Measures filter at every row (and checks that responseDb tells the same).
template <class Filter>
void expectResponse(const Filter& filter, double rate, const std::vector<ResponseRow>& rows)
{
    // Rows are given in Hz and converted to normalised frequency here, so 12000 Hz at a rate of
    // 48000 becomes 0.25.
    std::vector<double> freqs;
    for (const ResponseRow& r : rows)
        freqs.push_back(r.freqHz / rate);
    // measuredDb takes the filter by value and resets its copy, so the caller's filter and its
    // history are left as they were.
    const std::vector<double> measured = measuredDb(filter, freqs);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(measured[i], rows[i].expectedDb, rows[i].toleranceDb) << rows[i].freqHz << " Hz";
        // Holding the closed-form responseDb to the measured value within 1e-6 checks the
        // coefficients and responseDb against each other, on top of the expected figure.
        EXPECT_NEAR(filter.responseDb(freqs[i]), measured[i], 1e-6) << rows[i].freqHz << " Hz";
    }
}

TEST(ButterworthResponse, MatchesBilinearButterworthMagnitude)
{
    // |H|^2 = 1 / (1 + (tan(pi f) / tan(pi fc))^(+-2n)).
    struct Case {
        bool highPass;
        int order;
        double rate, cutoffHz;
        std::vector<ResponseRow> rows;
    };
    // The -3.010300 dB at each cutoff is |H|^2 = 1/2. Worked example for the first case at 18000
    // Hz: tan(0.375 pi) / tan(0.25 pi) = 2.414, raised to the 4th gives 33.97, and 1 / 34.97 is
    // -15.437 dB.
    const Case cases[] = {
        { false, 2, 48000, 12000,
            { { 0, 0.0, 1e-9 }, { 1000, -0.000080, 1e-6 }, { 6000, -0.125999, 1e-6 },
                { 12000, -3.010300, 1e-6 }, { 18000, -15.437026, 1e-6 }, { 23000, -47.338905, 1e-6 } } },
        { true, 3, 48000, 80,
            { { 10, -54.185650, 1e-6 }, { 40, -18.129309, 1e-6 }, { 80, -3.010300, 1e-6 },
                { 160, -0.067323, 1e-6 }, { 1000, -0.000001, 1e-6 }, { 23900, 0.0, 1e-6 } } },
        { false, 1, 44100, 1000,
            { { 100, -0.043070, 1e-6 }, { 1000, -3.010300, 1e-6 }, { 10000, -21.687609, 1e-6 } } },
        { true, 4, 44100, 5000,
            { { 1000, -57.373195, 1e-6 }, { 5000, -3.010300, 1e-6 }, { 20000, 0.0, 1e-6 } } },
        { false, 5, 96000, 20000,
            { { 5000, -0.000001, 1e-6 }, { 20000, -3.010300, 1e-6 }, { 40000, -68.696708, 1e-6 } } },
    };
    // Each filter type is built with capacity for order 5 while setup receives the row's order, so
    // one type serves every row.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.highPass ? "high-pass" : "low-pass") << " order " << c.order);
        if (c.highPass) {
            Dsp::ButterHighPass<5, 2> f;
            f.setup(c.order, c.rate, c.cutoffHz);
            // Sections are order / 2 rounded up: order 3 needs 2 biquads and order 5 needs 3.
            EXPECT_EQ(f.numStages(), (c.order + 1) / 2);
            expectResponse(f, c.rate, c.rows);
        } else {
            Dsp::ButterLowPass<5, 2> f;
            f.setup(c.order, c.rate, c.cutoffHz);
            EXPECT_EQ(f.numStages(), (c.order + 1) / 2);
            expectResponse(f, c.rate, c.rows);
        }
    }
}

TEST(ButterworthResponse, IsMonotonic)
{
    Dsp::ButterLowPass<2, 2> lowPass;
    lowPass.setup(2, 48000, 12000);
    Dsp::ButterHighPass<3, 2> highPass;
    highPass.setup(3, 48000, 80);
    // Starts just above DC; each later point is compared with the one before, with 1e-12 allowed
    // for rounding.
    double previousLow = lowPass.responseDb(0.0005), previousHigh = highPass.responseDb(0.0005);
    for (double f = 0.001; f < 0.5; f += 0.0005) {
        const double low = lowPass.responseDb(f), high = highPass.responseDb(f);
        EXPECT_LE(low, previousLow + 1e-12) << f;
        EXPECT_GE(high, previousHigh - 1e-12) << f;
        previousLow = low;
        previousHigh = high;
    }
}

// The third-order high-pass keeps the polarity of its pass band: +1 at half the rate, and a tone
// well inside the pass band comes out as it went in.
TEST(ButterworthResponse, OddHighPassHasGainPlusOneAtHalfRate)
{
    Dsp::ButterHighPass<3, 2> f;
    f.setup(3, 48000, 80);
    // At z = -1 each biquad reduces to (b0 - b1 + b2) / (1 - a1 + a2), which is real. The
    // cascade's gain is the product over its stages, and a sign flip in any stage would give -1.
    double atHalfRate = 1.0; // H(z = -1), real
    for (int i = 0; i < f.numStages(); ++i) {
        const Dsp::BiquadCoefficients& c = f.stage(i);
        atHalfRate *= (c.b0 - c.b1 + c.b2) / (1.0 - c.a1 + c.a2);
    }
    EXPECT_NEAR(atHalfRate, 1.0, 1e-12);

    constexpr int kFrames = 48000;
    std::vector<double> in(2 * kFrames), out;
    for (int i = 0; i < kFrames; ++i)
        in[2 * i] = in[2 * i + 1] = std::sin(2.0 * std::numbers::pi * 3000.0 / 48000.0 * i);
    out = in;
    f.process(kFrames, out.data());
    // Correlation over the settled half: +cos(phase), about +0.997 (an inverted pass band gives -0.997).
    double inOut = 0, inIn = 0;
    // Only the second half counts, after the start-up transient has died down. The ratio is then
    // about the gain times the cosine of the phase shift.
    for (int i = kFrames / 2; i < kFrames; ++i) {
        inOut += in[2 * i] * out[2 * i];
        inIn += in[2 * i] * in[2 * i];
    }
    EXPECT_GT(inOut / inIn, 0.99);
}

TEST(ChebyshevIResponse, RipplesBetweenMinusRippleAndZeroInPassBand)
{
    // The saturator's band limit: order 4, cutoff 0.064 of the rate, 0.5 dB ripple.
    // |H|^2 = 1 / (1 + eps^2 T4(tan(pi f) / tan(pi fc))^2), eps^2 = 10^(0.05) - 1.
    Dsp::ChebyILowPass<4, 2> f;
    // The rate is 1.0, so the cutoff is given directly as a fraction of the sample rate.
    f.setup(4, 1.0, 0.064, 0.5);
    // For an even order the ripple starts at its bottom, so DC and the cutoff both read -0.5 dB.
    expectResponse(f, 1.0,
        { { 0.0, -0.5, 1e-9 }, { 0.01, -0.337911, 1e-6 }, { 0.03, -0.064677, 1e-6 },
            { 0.05, -0.421269, 1e-6 }, { 0.064, -0.5, 1e-6 }, { 0.08, -9.875021, 1e-6 },
            { 0.1, -21.092720, 1e-6 }, { 0.2, -52.383281, 1e-6 }, { 0.45, -128.200964, 1e-5 } });
    double highest = -1.0;
    // Sweeps the pass band in steps of 0.0001 and requires every point to lie in [-0.5, 0] dB. The
    // highest point is kept to show the ripple really touches 0 dB.
    for (double p = 0.0; p <= 0.064; p += 0.0001) {
        const double db = f.responseDb(p);
        EXPECT_GE(db, -0.5 - 1e-9) << p;
        EXPECT_LE(db, 1e-9) << p;
        highest = std::max(highest, db);
    }
    EXPECT_NEAR(highest, 0.0, 1e-3); // the ripple reaches 0 dB

    // An odd order starts the ripple at 0 dB.
    Dsp::ChebyILowPass<5, 2> odd;
    odd.setup(5, 48000, 3000, 1.0);
    // For an odd order DC sits at the top of the ripple (0 dB), and the cutoff still reads minus
    // the ripple.
    expectResponse(odd, 48000, { { 0, 0.0, 1e-9 }, { 3000, -1.0, 1e-6 } });
}

TEST(ChebyshevIIResponse, UnityAtDcAndAttenuatedFromStopEdgeToHalfRate)
{
    // The oversampling anti-alias filters: order 6, stop edge 20 kHz at twice the base rate, 9 dB.
    // |H|^2 = t / (1 + t), t = eps^2 T6(tan(pi fe) / tan(pi f))^2, eps^2 = 1 / (10^0.9 - 1).
    struct Case {
        double baseRate;
        std::vector<ResponseRow> rows; // frequencies in Hz at twice the base rate
    };
    const Case cases[] = {
        { 44100,
            { { 0, 0.0, 1e-9 }, { 18000, -0.153806, 1e-6 }, { 20000, -9.0, 1e-6 },
                { 35280, -25.791157, 1e-6 } } },
        { 48000,
            { { 0, 0.0, 1e-9 }, { 18000, -0.184377, 1e-6 }, { 20000, -9.0, 1e-6 },
                { 38400, -33.016061, 1e-6 } } },
        { 96000,
            { { 0, 0.0, 1e-9 }, { 18000, -0.349131, 1e-6 }, { 20000, -9.0, 1e-6 },
                { 76800, -10.856366, 1e-6 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseRate);
        Dsp::ChebyIILowPass<6, 2, Dsp::DirectFormI> f;
        // The stop edge is normalised to twice the base rate, for example 20000 / 88200 = 0.2268
        // for 44100 Hz.
        f.setup(6, 1.0, 20000.0 / (2.0 * c.baseRate), 9.0);
        // Passing twice the base rate makes the row frequencies map onto the oversampled rate. The
        // last row of each case is 0.4 of that rate, for example 35280 of 88200.
        expectResponse(f, 2.0 * c.baseRate, c.rows);
        // From the stop edge up to half the rate, no point may rise above -9 dB.
        for (double p = 20000.0 / (2.0 * c.baseRate); p <= 0.5; p += 0.0005)
            EXPECT_LE(f.responseDb(p), -9.0 + 1e-9) << p;
    }
}

// The cookbook formulas as published, with a0 divided into every coefficient, written here
// independently of the library.
struct CookbookRow {
    // Peaks read qOrSlope as Q. Both shelves read it as the shelf slope.
    enum Kind { kPeak, kLowShelf, kHighShelf } kind;
    double normFreq, gainDb, qOrSlope;
};

Dsp::BiquadCoefficients cookbook(const CookbookRow& r)
{
    // The amplitude used is the square root of the linear gain. For +6 dB that is 10^0.15, about
    // 1.4125.
    const double a = std::pow(10.0, r.gainDb / 40.0);
    const double w0 = 2.0 * std::numbers::pi * r.normFreq;
    const double cw = std::cos(w0), sw = std::sin(w0);
    double b0, b1, b2, a0, a1, a2;
    if (r.kind == CookbookRow::kPeak) {
        const double alpha = sw / (2.0 * r.qOrSlope);
        b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
        a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
    } else {
        // A slope of 1 makes the bracket under the root equal 2, so alpha = sin(w0) / 2 * sqrt(2).
        const double alpha = sw / 2.0 * std::sqrt((a + 1 / a) * (1 / r.qOrSlope - 1) + 2);
        const double k = 2 * std::sqrt(a) * alpha;
        if (r.kind == CookbookRow::kLowShelf) {
            b0 = a * ((a + 1) - (a - 1) * cw + k);
            b1 = 2 * a * ((a - 1) - (a + 1) * cw);
            b2 = a * ((a + 1) - (a - 1) * cw - k);
            a0 = (a + 1) + (a - 1) * cw + k;
            a1 = -2 * ((a - 1) + (a + 1) * cw);
            a2 = (a + 1) + (a - 1) * cw - k;
        } else {
            b0 = a * ((a + 1) + (a - 1) * cw + k);
            b1 = -2 * a * ((a - 1) + (a + 1) * cw);
            b2 = a * ((a + 1) + (a - 1) * cw - k);
            a0 = (a + 1) - (a - 1) * cw + k;
            a1 = 2 * ((a - 1) - (a + 1) * cw);
            a2 = (a + 1) - (a - 1) * cw - k;
        }
    }
    // Dividing by a0 leaves a0 implied as 1. The values are returned in the order b0, b1, b2, a1,
    // a2.
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

TEST(CookbookResponse, MatchesPublishedFormulasAndGains)
{
    const CookbookRow rows[] = {
        { CookbookRow::kPeak, 1000.0 / 48000, 6.0, 1.0 },
        { CookbookRow::kPeak, 0.2, -12.0, 0.3 },
        { CookbookRow::kPeak, 75.0 / 44100, 0.8, 0.7 },
        { CookbookRow::kHighShelf, 8000.0 / 48000, 6.0, 0.5 },
        { CookbookRow::kHighShelf, 0.05, -15.0, 0.5 },
        { CookbookRow::kLowShelf, 200.0 / 48000, 10.0, 1.7 },
        { CookbookRow::kLowShelf, 0.01, -15.0, 1.7000000476837158 },
    };
    for (const CookbookRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " f " << r.normFreq << " gain " << r.gainDb);
        Dsp::BiquadPeak<2> peak;
        Dsp::BiquadLowShelf<2> lowShelf;
        Dsp::BiquadHighShelf<2> highShelf;
        // Each of the three designs is used through the single-section, two-channel Cascade base,
        // so one set of checks covers every kind. filter points at the design set up for this row.
        const Dsp::Cascade<1, 2>* filter = nullptr;
        std::vector<ResponseRow> gains; // at DC, the corner and half the rate
        switch (r.kind) {
        case CookbookRow::kPeak:
            peak.setup(r.normFreq, r.gainDb, r.qOrSlope);
            filter = &peak;
            // A peak leaves DC at 0 dB and reaches its full gain at the centre frequency.
            gains = { { 0.0, 0.0, 1e-9 }, { r.normFreq, r.gainDb, 1e-6 } };
            break;
        case CookbookRow::kLowShelf:
            lowShelf.setup(r.normFreq, r.gainDb, r.qOrSlope);
            filter = &lowShelf;
            // A shelf reaches half its gain in dB at the corner, full gain on its shelved side and
            // 0 dB on the other.
            gains = { { 0.0, r.gainDb, 1e-9 }, { r.normFreq, r.gainDb / 2, 1e-6 }, { 0.5, 0.0, 1e-6 } };
            break;
        case CookbookRow::kHighShelf:
            highShelf.setup(r.normFreq, r.gainDb, r.qOrSlope);
            filter = &highShelf;
            gains = { { 0.0, 0.0, 1e-9 }, { r.normFreq, r.gainDb / 2, 1e-6 }, { 0.5, r.gainDb, 1e-6 } };
            break;
        }
        const Dsp::BiquadCoefficients expected = cookbook(r);
        // stage(0) is the only section these designs have.
        const Dsp::BiquadCoefficients& c = filter->stage(0);
        EXPECT_NEAR(c.b0, expected.b0, 1e-12);
        EXPECT_NEAR(c.b1, expected.b1, 1e-12);
        EXPECT_NEAR(c.b2, expected.b2, 1e-12);
        EXPECT_NEAR(c.a1, expected.a1, 1e-12);
        EXPECT_NEAR(c.a2, expected.a2, 1e-12);
        // Besides the coefficients, the measured gains at DC, the corner and half the rate must
        // match.
        expectResponse(*filter, 1.0, gains);
    }
}

TEST(CookbookResponse, LowShelfWithSteepSlopeOvershoots)
{
    // A slope above 1 makes the low shelf overshoot: +10 dB at 200 Hz (48 kHz) peaks near 10.6 dB
    // below the corner and dips near -0.6 dB above it.
    Dsp::BiquadLowShelf<2> f;
    f.setup(200.0 / 48000, 10.0, 1.7000000476837158);
    double highest = -100, lowest = 100;
    // A logarithmic sweep in 1 % steps from 10 Hz to just below 24000 Hz, about 780 points. It
    // tracks the highest and lowest response across the sweep.
    for (double hz = 10; hz < 24000; hz *= 1.01) {
        highest = std::max(highest, f.responseDb(hz / 48000));
        lowest = std::min(lowest, f.responseDb(hz / 48000));
    }
    // The overshoot shows up as a peak above the set 10 dB and a dip below 0 dB.
    EXPECT_NEAR(highest, 10.6, 0.05);
    EXPECT_NEAR(lowest, -0.6, 0.05);
}

} // namespace
