// Sample-rate set-up: modules, trackers and block buffers follow the host's rate.
#include "core_fixture.h"

#include <gtest/gtest.h>

using namespace core_test;

namespace {

TEST(SampleRateSetUp, EveryModuleTakesTheWholeRate)
{
    for (double rate : {44100.0, 48000.0, 96000.0, 44100.7}) {
        SCOPED_TRACE(rate);
        PlugPtr plug = MakePlug();
        // A slot that is off, or set to another type, is set up all the same.
        SetValue(*plug, ParamIndex::Dyn2On, 0);
        SetValue(*plug, ParamIndex::Dyn2Type, 2);
        plug->SetupProcessing(rate, 512);
        const int whole = static_cast<int>(rate);
        EXPECT_EQ(plug->equaliser.sampleRate, whole);
        EXPECT_EQ(plug->equaliser.analogue.sampleRate, whole);
        EXPECT_FALSE(plug->equaliser.analogue.bump75);
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(plug->vcaCompressors[slot].sampleRate, whole);
            EXPECT_EQ(plug->fetCompressors[slot].sampleRate, whole);
            EXPECT_EQ(plug->optoCompressors[slot].sampleRate, whole);
            EXPECT_EQ(plug->expanders[slot].sampleRate, whole);
        }
        for (const AutoGainDetector* t : {&plug->autoInputTracker, &plug->autoOutputTracker}) {
            EXPECT_EQ(t->sampleRate, whole);
            EXPECT_EQ(t->targetDb, -18.0);
            EXPECT_EQ(t->mode, AutoGainDetector::kModeEnvelope);
            EXPECT_EQ(t->maxLevelDb, -60.0);
            EXPECT_EQ(t->gateDb, -60.0);
            EXPECT_EQ(t->riseCoef, std::exp(-1.0 / whole));
        }
    }
}

TEST(SampleRateSetUp, UnchangedRateKeepsTheTrackersCoefficients)
{
    PlugPtr plug = MakePreparedPlug(48000);
    AutoGainDetector& t = plug->autoInputTracker;
    t.riseCoef = 0.25; // a marker: an unchanged rate recomputes nothing
    t.maxLevelDb = -3.0;
    t.targetDb = 0.0;
    t.gateDb = 0.0;
    plug->SetupProcessing(48000, 512);
    EXPECT_EQ(t.riseCoef, 0.25);
    EXPECT_EQ(t.maxLevelDb, -60.0);
    EXPECT_EQ(t.targetDb, -18.0);
    EXPECT_EQ(t.gateDb, -60.0);
    plug->SetupProcessing(44100, 512);
    EXPECT_EQ(t.riseCoef, std::exp(-1.0 / 44100.0));
}

// Nothing of the old rate's audio survives a set-up: the instance starts from rest, as a
// fresh one does. The block-rate coefficients follow the block size only.
TEST(SampleRateSetUp, StartsFromRestAndKeepsBlockRateCoefficients)
{
    PlugPtr plug = MakePreparedPlug(44100, 512);
    StereoBlock block(512);
    block.FillSine(0.5, 440, 44100);
    block.Run(*plug);
    const double fall = plug->inputPeak[0].fallCoef;
    ASSERT_GT(plug->inputVu.envelope[0], 0.0);
    ASSERT_GT(plug->vcaCompressors[0].envelope, 0.0);
    plug->SetupProcessing(96000, 512);
    EXPECT_EQ(plug->inputVu.envelope[0], 0.0);
    EXPECT_EQ(plug->inputPeak[0].value, 0.0);
    EXPECT_EQ(plug->vcaCompressors[0].envelope, 0.0);
    EXPECT_EQ(plug->vcaCompressors[0].gain, 1.0);
    EXPECT_EQ(plug->inputPeak[0].fallCoef, fall) << "only a new block size recomputes them";
    EXPECT_EQ(plug->lastBlockSize, 512);
}

} // namespace
