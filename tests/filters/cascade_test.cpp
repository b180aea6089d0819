// Processing behaviour shared by every design: identity with the plain scalar loop, history across
// calls and redesigns, the frequency clamp, and no allocation.
#include "alloc_counter.h"
#include "filter_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace tdl::test;
using Dsp::DirectFormI;
using Dsp::DirectFormII;

template <class Case> class CascadeTest : public ::testing::Test {
protected:
    using Filter = typename Case::Filter;
    static constexpr int kChannels = Case::kChannels;

    static Filter designed(double normFreq = 0.05)
    {
        Filter f;
        Case::design(f, normFreq);
        return f;
    }

    static bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
    {
        return a.size() == b.size()
            && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
    }
};

using Cases = ::testing::Types<ButterLowPass2<2, DirectFormII>, ButterLowPass2<1, DirectFormI>,
    ButterHighPass3<2, DirectFormII>, ButterHighPass3<2, DirectFormI>, ChebyILowPass4<2, DirectFormII>,
    ChebyIILowPass6<2, DirectFormI>, ChebyIILowPass6<3, DirectFormII>, Peak<2, DirectFormII>,
    FastPeak<2, DirectFormI>, HighShelf<2, DirectFormI>, FastHighShelf<1, DirectFormI>,
    LowShelf<2, DirectFormII>>;
TYPED_TEST_SUITE(CascadeTest, Cases);

// The stereo SIMD path and the scalar path must give exactly what the textbook loop gives, across
// blocks and across a redesign between blocks.
TYPED_TEST(CascadeTest, MatchesPlainScalarLoopBitForBit)
{
    auto filter = this->designed();
    std::vector<double> referenceHistory;
    for (int block : { 0, 1, 3, 300, 1024 }) {
        if (block == 300)
            TypeParam::design(filter, 0.11);
        std::vector<double> ours = noise(block, this->kChannels, 77u + block);
        std::vector<double> reference = ours;
        filter.process(block, ours.data());
        referenceProcess(
            filter, TypeParam::kDirectFormI, this->kChannels, referenceHistory, block, reference.data());
        EXPECT_TRUE(this->sameBits(ours, reference)) << "block of " << block;
    }
}

TYPED_TEST(CascadeTest, SplitBlocksEqualOneBlock)
{
    constexpr int kFrames = 2000;
    const std::vector<double> input = noise(kFrames, this->kChannels);
    std::vector<double> whole = input;
    auto one = this->designed();
    one.process(kFrames, whole.data());

    const std::vector<std::vector<int>> splits = { { 0, 1, 7, 0, 992, 1000 }, std::vector<int>(kFrames, 1) };
    for (const std::vector<int>& split : splits) {
        auto pieces = this->designed();
        std::vector<double> split_ = input;
        double* p = split_.data();
        for (int n : split) {
            pieces.process(n, p);
            p += n * this->kChannels;
        }
        EXPECT_TRUE(this->sameBits(whole, split_)) << split.size() << " pieces";
    }
}

// Resetting the coefficients to pass-through passes the signal unchanged and leaves the history
// alone, so a redesign after it continues exactly as a redesign without it; reset() does clear it.
TYPED_TEST(CascadeTest, PassThroughKeepsHistory)
{
    const std::vector<double> first = noise(500, this->kChannels, 1u);
    const std::vector<double> second = noise(500, this->kChannels, 2u);
    auto run = [&](bool passThrough, bool reset) {
        auto f = this->designed();
        std::vector<double> a = first;
        f.process(500, a.data());
        if (passThrough)
            f.setPassThrough();
        if (reset)
            f.reset();
        if (passThrough) {
            for (int i = 0; i < f.numStages(); ++i) {
                const Dsp::BiquadCoefficients& c = f.stage(i);
                EXPECT_EQ(c.b0, 1.0);
                EXPECT_EQ(c.b1 + c.b2 + c.a1 + c.a2, 0.0);
            }
        }
        TypeParam::design(f, 0.05);
        std::vector<double> b = second;
        f.process(500, b.data());
        return b;
    };
    const std::vector<double> direct = run(false, false);
    EXPECT_TRUE(this->sameBits(run(true, false), direct));
    EXPECT_FALSE(this->sameBits(run(false, true), direct));

    auto f = this->designed();
    f.setPassThrough();
    std::vector<double> through = first;
    f.process(500, through.data());
    EXPECT_TRUE(this->sameBits(through, first));
}

// At or above half the rate the bilinear map has no solution; the design clamps its frequency to
// 0.49 and stays stable and finite.
TYPED_TEST(CascadeTest, DesignAboveHalfRateIsClampedAndStable)
{
    const auto atLimit = this->designed(0.49);
    for (double normFreq : { 0.5, 0.6, 3.0 }) {
        SCOPED_TRACE(normFreq);
        auto f = this->designed(normFreq);
        for (int i = 0; i < f.numStages(); ++i) {
            const Dsp::BiquadCoefficients& c = f.stage(i);
            const Dsp::BiquadCoefficients& limit = atLimit.stage(i);
            EXPECT_EQ(c.b0, limit.b0);
            EXPECT_EQ(c.a1, limit.a1);
            EXPECT_EQ(c.a2, limit.a2);
            EXPECT_TRUE(std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2));
            // Poles inside the unit circle (stability triangle).
            EXPECT_LT(std::fabs(c.a2), 1.0);
            EXPECT_LT(std::fabs(c.a1), 1.0 + c.a2);
        }
        for (double probe = 0.001; probe < 0.5; probe += 0.01)
            EXPECT_TRUE(std::isfinite(f.responseDb(probe))) << probe;
        std::vector<double> signal = noise(48000, this->kChannels);
        f.process(48000, signal.data());
        for (double x : signal)
            ASSERT_TRUE(std::isfinite(x) && std::fabs(x) < 100.0);
    }
}

// Designs run on the audio thread when a module smooths its parameters, so neither a design nor
// the processing may allocate.
TYPED_TEST(CascadeTest, DesignAndProcessAllocateNothing)
{
    typename TypeParam::Filter f;
    std::vector<double> signal = noise(256, this->kChannels);
    AllocationScope scope;
    TypeParam::design(f, 0.02);
    f.process(256, signal.data());
    f.setPassThrough();
    f.reset();
    EXPECT_EQ(scope.Allocations(), 0u);
}

} // namespace
