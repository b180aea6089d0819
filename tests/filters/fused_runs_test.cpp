// Fused runs of cascades: a chain of several cascades with sign inversions, and a cascade
// stepped frame by frame, must give the bits of each cascade's own process() in turn.
#include "alloc_counter.h"
#include "filter_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace tdl::test;

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

struct Filters {
    Dsp::ButterHighPass<3, 2> highPass;
    Dsp::ButterLowPass<2, 2> lowPass;
    Dsp::BiquadPeak<2> peak;
    Dsp::BiquadLowShelf<2> shelf;

    Filters()
    {
        highPass.setup(3, 1.0, 0.004);
        lowPass.setup(2, 1.0, 0.3);
        peak.setup(0.05, 6.0, 0.8);
        shelf.setup(0.01, -4.0, 1.0);
    }
};

// Each step of a plan: a filter by index, or -1 for an inversion; the low-pass twice in one
// block (redesigned in between) must run the second time from the first run's history.
TEST(StereoChain, EqualsEachProcessInTurn)
{
    const std::vector<std::vector<int>> plans = {
        { 0, 1, 2, 3 },
        { -1, 0, -1, 2, 3 },
        { 0, -1, -1, 1 },
        { 2, 1, 1, 3, -1 },
        { 3 },
        {},
    };
    const int frames = 700;
    for (const auto& plan : plans) {
        Filters ours, theirs;
        std::vector<double> a = noise(frames, 2, 7), b = a;
        for (int block = 0; block < 3; ++block) {
            Dsp::StereoChain<Dsp::DirectFormII> chain(frames, a.data());
            int lowPassRuns = 0;
            for (int step : plan) {
                switch (step) {
                case -1:
                    chain.negate();
                    for (double& x : b)
                        x *= -1.0;
                    break;
                case 0:
                    chain.add(ours.highPass);
                    theirs.highPass.process(frames, b.data());
                    break;
                case 1:
                    if (lowPassRuns++ > 0) {
                        ours.lowPass.setup(2, 1.0, 0.2);
                        theirs.lowPass.setup(2, 1.0, 0.2);
                    }
                    chain.add(ours.lowPass);
                    theirs.lowPass.process(frames, b.data());
                    break;
                case 2:
                    chain.add(ours.peak);
                    theirs.peak.process(frames, b.data());
                    break;
                default:
                    chain.add(ours.shelf);
                    theirs.shelf.process(frames, b.data());
                    break;
                }
            }
            AllocationScope scope;
            chain.run();
            EXPECT_EQ(scope.Allocations(), 0u);
            EXPECT_TRUE(SameBits(a, b)) << "plan of " << plan.size() << " steps, block " << block;
        }
    }
}

TEST(StereoStepper, FrameByFrameEqualsProcess)
{
    Dsp::ChebyIILowPass<6, 2, Dsp::DirectFormI> ours, theirs;
    ours.setup(6, 1.0, 0.2, 9.0);
    theirs.setup(6, 1.0, 0.2, 9.0);
    std::vector<double> a = noise(500, 2, 3), b = a;
    for (int block = 0; block < 2; ++block) {
        Dsp::StereoStepper<3, Dsp::DirectFormI> stepper(ours);
        for (int i = 0; i < 500; ++i)
            _mm_storeu_pd(&a[2 * i], stepper.tick(_mm_loadu_pd(&a[2 * i])));
        stepper.store();
        theirs.process(500, b.data());
        EXPECT_TRUE(SameBits(a, b)) << "block " << block;
    }
}

// An order-4 design in a cascade of up to three sections leaves the third unused: the stepper runs
// only the designed ones, as process() does.
TEST(MonoStepper, SampleBySampleEqualsProcess)
{
    Dsp::ChebyILowPass<6, 1, Dsp::DirectFormI> ours, theirs;
    ours.setup(4, 1.0, 0.1, 0.5);
    theirs.setup(4, 1.0, 0.1, 0.5);
    ASSERT_EQ(ours.numStages(), 2);
    std::vector<double> a = noise(500, 1, 5), b = a;
    for (int block = 0; block < 2; ++block) {
        Dsp::MonoStepper<3, Dsp::DirectFormI> stepper(ours);
        for (double& x : a)
            x = stepper.tick(x);
        stepper.store();
        theirs.process(500, b.data());
        EXPECT_TRUE(SameBits(a, b)) << "block " << block;
    }
}

} // namespace
