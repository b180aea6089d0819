// The parameter table as a freshly built instance holds it, the framework rules the core
// relies on, and the identity handed to the framework.
#include "core_fixture.h"

#include "core/Identity.h"
#include "platform/graphics/IGraphics.h"

#include <gtest/gtest.h>

#include <string>

using namespace core_test;
using Kind = IParam::Kind;

namespace {

// The expected state of one parameter straight after construction; the fields match the IParam
// getters checked below.
struct ParamRow {
    int idx;
    const char* name;
    Kind kind;
    double min, max, def, step;
    const char* unit;
    double shape; // after construction
    int precision;
    // Normalized = ((default − min) / (max − min))^(1/shape). Low Mid Freq 400 in 100–10000 gives
    // √(300/9900) ≈ 0.17408.
    double normalizedDefault;
};

// A 0 dB default on the -40 to 15 dB range: (0 + 40) / 55.
constexpr double kModuleGainN = 40.0 / 55.0;
// A 0 dB default on the -60 to 30 dB range: 60 / 90.
constexpr double kMainGainN = 60.0 / 90.0;

// Rows are in index order, so idx equals the row's position.
const ParamRow kTable[] = {
    {0, "Hi Pass Freq.", Kind::Real, 20, 200, 20, 0.1, "Hz", 2, 1, 0},
    {1, "Low Pass Freq.", Kind::Integer, 2000, 20000, 20000, 1, "Hz", 2, 0, 1},
    {2, "Hi Shelf Freq.", Kind::Integer, 1500, 15000, 1500, 1, "Hz", 2, 0, 0},
    {3, "Hi Shelf Gain", Kind::Real, -15, 15, 0, 0.1, "dB", 1, 1, 0.5},
    {4, "Low Shelf Freq.", Kind::Real, 30, 200, 30, 0.1, "Hz", 2, 1, 0},
    {5, "Low Shelf Gain", Kind::Real, -15, 15, 0, 0.1, "dB", 1, 1, 0.5},
    {6, "Low Mid Freq.", Kind::Integer, 100, 10000, 400, 1, "Hz", 2, 0, 0.17407765595569785},
    {7, "Low Mid Gain", Kind::Real, -15, 15, 0, 0.1, "dB", 1, 1, 0.5},
    {8, "Low Mid Q", Kind::Real, 0.5, 5, 0.5, 0.1, "", 1, 1, 0},
    {9, "Hi Mid Freq.", Kind::Integer, 100, 10000, 2000, 1, "Hz", 2, 0, 0.4380858271151806},
    {10, "Hi Mid Gain", Kind::Real, -15, 15, 0, 0.1, "dB", 1, 1, 0.5},
    {11, "Hi Mid Q", Kind::Real, 0.5, 5, 0.5, 0.1, "", 1, 1, 0},
    {12, "Filter Freq.", Kind::Integer, 100, 10000, 8000, 1, "Hz", 2, 0, 0.8932971498777985},
    {13, "Filter Gain", Kind::Real, -15, 15, 0, 0.1, "dB", 1, 1, 0.5},
    {14, "Filter Q", Kind::Real, 0.5, 5, 0.5, 0.1, "", 1, 1, 0},
    {15, "Eq On/Off", Kind::OnOff, 0, 1, 1, 0.1, "", 1, 1, 1},
    {16, "Eq Input Gain", Kind::Real, -40, 15, 0, 0.1, "dB", 1, 1, kModuleGainN},
    {17, "Eq Output Gain", Kind::Real, -40, 15, 0, 0.1, "dB", 1, 1, kModuleGainN},
    {18, "Dyn. 1 Thresh.", Kind::Real, -60, 0, 0, 0.1, "dB", 2, 1, 1},
    {19, "Dyn. 1 Attack", Kind::Real, 1, 30, 1, 0.1, "ms", 1, 1, 0},
    {20, "Dyn. 1 Release", Kind::Real, 100, 4000, 100, 0.1, "ms", 1, 1, 0},
    {21, "Dyn. 1 Ratio", Kind::Real, 1, 20, 1, 0.1, "", 2, 1, 0},
    {22, "Dyn. 1 On/Off", Kind::OnOff, 0, 1, 1, 0.1, "", 1, 1, 1},
    {23, "Dyn. 1 Type", Kind::List, 0, 3, 0, 0.1, "", 1, 1, 0},
    {24, "Dyn1 Input Gain", Kind::Real, -40, 15, 0, 0.1, "dB", 1, 1, kModuleGainN},
    {25, "Dyn1 Output Gain", Kind::Real, -40, 15, 0, 0.1, "dB", 1, 1, kModuleGainN},
    {26, "Dyn. 2 Thresh.", Kind::Real, -60, 0, 0, 0.1, "dB", 2, 1, 1},
    {27, "Dyn. 2 Attack", Kind::Real, 1, 30, 1, 0.1, "ms", 1, 1, 0},
    {28, "Dyn. 2 Release", Kind::Real, 100, 4000, 100, 0.1, "ms", 1, 1, 0},
    {29, "Dyn. 2 Ratio", Kind::Real, 1, 20, 1, 0.1, "", 2, 1, 0},
    {30, "Dyn. 2 On/Off", Kind::OnOff, 0, 1, 1, 0.1, "", 1, 1, 1},
    {31, "Dyn. 2 Type", Kind::List, 0, 3, 0, 0.1, "", 1, 1, 0},
    {32, "Dyn2 Input Gain", Kind::Real, -40, 15, 0, 0.1, "dB", 1, 1, kModuleGainN},
    {33, "Dyn2 Output Gain", Kind::Real, -40, 15, 0, 0.1, "dB", 1, 1, kModuleGainN},
    {34, "Routing", Kind::List, 0, 5, 0, 0.1, "", 1, 1, 0},
    {35, "Input Gain", Kind::Real, -60, 30, 0, 0.1, "dB", 1, 1, kMainGainN},
    {36, "Output Gain", Kind::Real, -60, 30, 0, 0.1, "dB", 1, 1, kMainGainN},
    {37, "Analogue Sat. On/Off", Kind::OnOff, 0, 1, 1, 0.1, "", 1, 1, 1},
    {38, "Analogue Hiss On/Off", Kind::OnOff, 0, 1, 1, 0.1, "", 1, 1, 1},
    {39, "Rev. Phase", Kind::OnOff, 0, 1, 0, 0.1, "", 1, 1, 0},
    {40, "Oversampling", Kind::OnOff, 0, 1, 0, 0.1, "", 1, 1, 0},
    {41, "Auto input Gain", Kind::OnOff, 0, 1, 0, 0.1, "", 1, 1, 0},
    {42, "Auto output Gain", Kind::OnOff, 0, 1, 0, 0.1, "", 1, 1, 0},
    {43, "Bypass", Kind::OnOff, 0, 1, 0, 0.1, "", 1, 1, 0},
};

TEST(ParameterTable, EveryRowAsBuilt)
{
    PlugPtr plug = MakePlug();
    // Both counts are checked, so a parameter added on either side fails.
    ASSERT_EQ(plug->NParams(), 44);
    ASSERT_EQ(std::size(kTable), 44u);
    for (const ParamRow& row : kTable) {
        SCOPED_TRACE(row.name);
        const IParam* p = plug->GetParam(row.idx);
        EXPECT_EQ(p->Name(), row.name);
        EXPECT_EQ(p->GetKind(), row.kind);
        EXPECT_EQ(p->Min(), row.min);
        EXPECT_EQ(p->Max(), row.max); // no range widened by max >= min + step
        EXPECT_EQ(p->Default(), row.def);
        // Construction leaves every value at its default.
        EXPECT_EQ(p->Value(), row.def);
        EXPECT_EQ(p->Step(), row.step);
        EXPECT_EQ(p->Unit(), row.unit);
        EXPECT_EQ(p->Group(), "");
        EXPECT_EQ(p->Shape(), row.shape);
        EXPECT_EQ(p->DisplayPrecision(), row.precision);
        // The shape-2 rows reach their normalized value through a power, so a rounding tolerance
        // is needed.
        EXPECT_DOUBLE_EQ(p->Normalized(), row.normalizedDefault);
    }
}

TEST(ParameterTable, DisplayTexts)
{
    PlugPtr plug = MakePlug();
    for (const ParamRow& row : kTable) {
        const IParam* p = plug->GetParam(row.idx);
        // Every OnOff row must read "off" at 0 and "on" at 1.
        if (row.kind == Kind::OnOff) {
            EXPECT_EQ(p->DisplayTextOf(0), "off") << row.name;
            EXPECT_EQ(p->DisplayTextOf(1), "on") << row.name;
        }
    }
    const char* types[] = {"VCA", "FET", "OPTO", "Expander"};
    for (int idx : {ParamIndex::Dyn1Type, ParamIndex::Dyn2Type}) {
        ASSERT_EQ(plug->GetParam(idx)->DisplayTextCount(), 4);
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(plug->GetParam(idx)->DisplayTextAt(v), std::make_pair(double(v), std::string(types[v])));
    }
    const char* orders[] = {"Dyn1 -> Eq -> Dyn2", "Dyn2 -> Eq -> Dyn1", "Eq -> Dyn1 -> Dyn2",
                            "Eq -> Dyn2 -> Dyn1", "Dyn1 -> Dyn2 -> Eq", "Dyn2 -> Dyn1 -> Eq"};
    const IParam* routing = plug->GetParam(ParamIndex::Routing);
    ASSERT_EQ(routing->DisplayTextCount(), 6);
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(routing->DisplayTextAt(v), std::make_pair(double(v), std::string(orders[v])));
}

// Values from normalised positions, as the host and the editor set them.
TEST(ParameterTable, ValuesFromNormalisedPositions)
{
    struct Case {
        int idx;
        double normalized;
        double value;
    } cases[] = {
        {ParamIndex::LowPassFreq, 0.5, 6500},   // 2000 + 0.25 * 18000, whole Hz
        {ParamIndex::Dyn1Threshold, 0.5, -45},  // shape 2
        {ParamIndex::Dyn1Attack, 0.5, 15.5},    // shape 1 from construction on, not 8.25
        {ParamIndex::Dyn2Release, 0.5, 2050},
        {ParamIndex::Routing, 0.5, 2.5},        // lists are rounded to tenths
        {ParamIndex::Dyn1Type, 0.5, 1.5},
        {ParamIndex::Bypass, 0.46, 0.5},
        {ParamIndex::Bypass, 0.44, 0.4},
    };
    // The cases share one plug and each sets its own parameter, so none depends on an earlier
    // case.
    PlugPtr plug = MakePlug();
    for (const Case& c : cases) {
        // Value = min + (max − min)·n^shape. Dyn1 Attack at 0.5 gives 1 + 29·0.5 = 15.5, where
        // shape 2 would give 8.25. Steps of 0.1 then turn Bypass 0.46 into 0.5 and 0.44 into 0.4,
        // so OnOff values are not snapped to 0 or 1.
        plug->SetParameterFromHost(c.idx, c.normalized);
        EXPECT_DOUBLE_EQ(Value(*plug, c.idx), c.value) << plug->GetParam(c.idx)->Name() << " from " << c.normalized;
    }
}

TEST(ParameterTable, IdentityHandedToTheFramework)
{
    PlugPtr plug = MakePlug();
    const PlugIdentity& id = plug->Identity();
    EXPECT_EQ(id.paramCount, 44);
    EXPECT_STREQ(id.channelIOList, "1-1 2-2");
    EXPECT_EQ(id.presetCount, 0);
    EXPECT_STREQ(id.effectName, "Tarvix Duskline");
    EXPECT_STREQ(id.productName, "");
    EXPECT_STREQ(id.makerName, "Tarvix");
    // The version and ids are compared as raw integers.
    EXPECT_EQ(id.version, 0x30103);
    EXPECT_EQ(id.uniqueId, 0x564B5837); // 'VKX7'
    EXPECT_EQ(id.makerId, 0x56717A6B);  // 'Vqzk'
    EXPECT_EQ(id.latency, 0);
    EXPECT_FALSE(id.midiIn);
    EXPECT_FALSE(id.stateChunks);
    EXPECT_FALSE(id.instrument);
    EXPECT_EQ(id.sideChainChannels, 0);
}

TEST(ParameterTable, ConstructionLeavesChainAndMetersAtRest)
{
    PlugPtr plug = MakePlug();
    EXPECT_EQ(plug->inputGainLinear, 1.0);
    EXPECT_EQ(plug->outputGainLinear, 1.0);
    // Slots {1, 0, 2} are routing 0's order "Dyn1 -> Eq -> Dyn2", with 0 the equaliser and 1 and 2
    // the dynamics slots.
    EXPECT_EQ(plug->chainSlots[0], 1);
    EXPECT_EQ(plug->chainSlots[1], 0);
    EXPECT_EQ(plug->chainSlots[2], 2);
    EXPECT_EQ(plug->lastBlockSize, 0);
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(plug->grHold[slot], 0.0);
        EXPECT_EQ(plug->grHoldCount[slot], 0);
    }
    // With 44100, a peak hold would last 2·44100 + 1 blocks until set-up sets the real block rate.
    for (const PeakHold& hold : plug->peakHolds)
        EXPECT_EQ(hold.blocksPerSecond, 44100);
    // The final pass reset both trackers.
    for (const AutoGainDetector* t : {&plug->autoInputTracker, &plug->autoOutputTracker}) {
        EXPECT_EQ(t->gain, 0.0);
        EXPECT_EQ(t->envelope, 0.0);
        // -100 here, where a processing set-up gives -60; sampleRate stays 0 until that set-up.
        EXPECT_EQ(t->maxLevelDb, -100.0);
        EXPECT_EQ(t->targetGain, 1.0);
        EXPECT_EQ(t->sampleRate, 0);
    }
    EXPECT_EQ(plug->transport.tempo, 120.0);
    // A negative sample position means no host position has been seen yet.
    EXPECT_EQ(plug->transport.samplePosition, -1.0);
    EXPECT_EQ(plug->transport.numerator, 4);
    EXPECT_FALSE(plug->transport.playing);
    ASSERT_NE(plug->editor, nullptr);
    // The editor's graphics must be the same object that Graphics() hands out as the link
    // interface.
    EXPECT_EQ(plug->Graphics(), static_cast<IGraphicsLink*>(plug->editor->graphics));
}

} // namespace
