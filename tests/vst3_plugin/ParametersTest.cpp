// The parameters a host sees: the plug-in's 44 with their titles, units, steps and defaults,
// then the host bypass; conversions between normalised and plain values by the parameter
// records' rules; display strings both ways; values set by the host.
#include "platform/vst3/TextFields.h"
#include "tests/vst3_plugin/BundleHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace bundle_test {
namespace {

// One expected row of the host's parameter list; kRows is indexed by parameter id, since the
// listing test checks that index i reports id i.
struct ParamRow {
    const char* title;
    const char* units;
    int32 steps;
    double defaultNormalized;
};

// Where 0 dB sits in each module's -40 to +15 dB gain range: 40 of 55 dB up from the bottom. The
// main gains' 60/90 is 0 dB in -60 to +30 dB.
constexpr double kModuleGainDefault = 40.0 / 55.0;
constexpr double kMainGainDefault = 60.0 / 90.0;

// Rows 0 to 43 are the plug-in's own parameters; row 44, "Host Bypass", is the only one expected
// to carry kIsBypass.
const ParamRow kRows[] = {
    {"Hi Pass Freq.", "Hz", 0, 0.0},
    {"Low Pass Freq.", "Hz", 0, 1.0},
    {"Hi Shelf Freq.", "Hz", 0, 0.0},
    {"Hi Shelf Gain", "dB", 0, 0.5},
    {"Low Shelf Freq.", "Hz", 0, 0.0},
    {"Low Shelf Gain", "dB", 0, 0.5},
    {"Low Mid Freq.", "Hz", 0, 0.17407765595569785},
    {"Low Mid Gain", "dB", 0, 0.5},
    {"Low Mid Q", "", 0, 0.0},
    {"Hi Mid Freq.", "Hz", 0, 0.4380858271151806},
    {"Hi Mid Gain", "dB", 0, 0.5},
    {"Hi Mid Q", "", 0, 0.0},
    {"Filter Freq.", "Hz", 0, 0.8932971498777985},
    {"Filter Gain", "dB", 0, 0.5},
    {"Filter Q", "", 0, 0.0},
    {"Eq On/Off", "", 1, 1.0},
    {"Eq Input Gain", "dB", 0, kModuleGainDefault},
    {"Eq Output Gain", "dB", 0, kModuleGainDefault},
    {"Dyn. 1 Thresh.", "dB", 0, 1.0},
    {"Dyn. 1 Attack", "ms", 0, 0.0},
    {"Dyn. 1 Release", "ms", 0, 0.0},
    {"Dyn. 1 Ratio", "", 0, 0.0},
    {"Dyn. 1 On/Off", "", 1, 1.0},
    {"Dyn. 1 Type", "", 3, 0.0},
    {"Dyn1 Input Gain", "dB", 0, kModuleGainDefault},
    {"Dyn1 Output Gain", "dB", 0, kModuleGainDefault},
    {"Dyn. 2 Thresh.", "dB", 0, 1.0},
    {"Dyn. 2 Attack", "ms", 0, 0.0},
    {"Dyn. 2 Release", "ms", 0, 0.0},
    {"Dyn. 2 Ratio", "", 0, 0.0},
    {"Dyn. 2 On/Off", "", 1, 1.0},
    {"Dyn. 2 Type", "", 3, 0.0},
    {"Dyn2 Input Gain", "dB", 0, kModuleGainDefault},
    {"Dyn2 Output Gain", "dB", 0, kModuleGainDefault},
    {"Routing", "", 5, 0.0},
    {"Input Gain", "dB", 0, kMainGainDefault},
    {"Output Gain", "dB", 0, kMainGainDefault},
    {"Analogue Sat. On/Off", "", 1, 1.0},
    {"Analogue Hiss On/Off", "", 1, 1.0},
    {"Rev. Phase", "", 1, 0.0},
    {"Oversampling", "", 1, 0.0},
    {"Auto input Gain", "", 1, 0.0},
    {"Auto output Gain", "", 1, 0.0},
    {"Bypass", "", 1, 0.0},
    {"Host Bypass", "", 1, 0.0},
};

struct Vst3Parameters : ::testing::Test {
    VstModule module{kBundlePath};
    PluginInstance plugin{module.Factory()};
    IEditController* controller = plugin.Controller();

    // A failed conversion is reported through EXPECT_EQ, but the converted field is still
    // returned, so the caller's comparison also runs.
    std::string Text(ParamID id, double normalized)
    {
        String128 text{};
        EXPECT_EQ(controller->getParamStringByValue(id, normalized, text), kResultOk);
        return Utf16FieldToUtf8(text);
    }
};

TEST_F(Vst3Parameters, ListsTheTableAndTheHostBypass)
{
    // 45 entries: the plug-in's 44 parameters plus the host bypass.
    ASSERT_EQ(controller->getParameterCount(), 45);
    for (int32 i = 0; i < 45; ++i) {
        const ParamRow& row = kRows[i];
        SCOPED_TRACE(row.title);
        ParameterInfo info{};
        ASSERT_EQ(controller->getParameterInfo(i, info), kResultOk);
        EXPECT_EQ(info.id, static_cast<ParamID>(i));
        EXPECT_EQ(Utf16FieldToUtf8(info.title), row.title);
        EXPECT_EQ(Utf16FieldToUtf8(info.shortTitle), row.title);
        EXPECT_EQ(Utf16FieldToUtf8(info.units), row.units);
        EXPECT_EQ(info.stepCount, row.steps);
        EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, row.defaultNormalized);
        EXPECT_DOUBLE_EQ(controller->getParamNormalized(info.id), row.defaultNormalized);
        EXPECT_EQ(info.unitId, kRootUnitId);
        // Every parameter must be automatable. Only parameters with more than one step are lists,
        // so the on/off switches (1 step) are not, while "Dyn. 1 Type" (3 steps) and "Routing" (5)
        // are.
        int32 flags = ParameterInfo::kCanAutomate;
        if (row.steps > 1)
            flags |= ParameterInfo::kIsList;
        if (i == 44)
            flags |= ParameterInfo::kIsBypass;
        EXPECT_EQ(info.flags, flags);
    }
    ParameterInfo info{};
    // Indices one past the end and negative ones must both be refused.
    EXPECT_NE(controller->getParameterInfo(45, info), kResultOk);
    EXPECT_NE(controller->getParameterInfo(-1, info), kResultOk);
}

TEST_F(Vst3Parameters, NormalisedToPlainByTheRecordsRules)
{
    // For the list parameters, 0.5 times the step count gives 2.5 for Routing (5 steps) and 1.5
    // for a type (3 steps), unsnapped. Id 43 keeps 0.5 where id 44, the host bypass, snaps 0.7 to
    // 1 and 0.2 to 0.
    const struct {
        ParamID id;
        double normalized;
        double plain;
    } cases[] = {
        {0, 0.0, 20.0},   {0, 1.0, 200.0},  {1, 0.5, 6500.0}, // integer rounding of 2000 + 0.25 * 18000
        {18, 0.5, -45.0},                                      // shape 2
        {19, 0.5, 15.5},                                       // attack has shape 1 after construction
        {34, 0.5, 2.5},   {23, 0.5, 1.5},   {43, 0.46, 0.5}, {43, 0.44, 0.4}, // tenths for switches and lists
        {35, -0.5, -60.0}, {36, 1.5, 30.0}, // outside 0..1: limited to it
        {44, 0.7, 1.0},   {44, 0.2, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "id " << c.id << " at " << c.normalized);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so the computed curves need not
        // be bit-exact.
        EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(c.id, c.normalized), c.plain);
    }
}

TEST_F(Vst3Parameters, PlainValuesRoundTrip)
{
    const struct {
        ParamID id;
        double plain;
    } cases[] = {{0, 55.5}, {1, 6500.0}, {2, 9999.0}, {3, -7.5}, {6, 400.0}, {8, 2.2}, {18, -45.0}, {20, 2500.0},
                 {21, 4.0}, {23, 2.0},   {34, 5.0},   {35, -60.0}, {36, 30.0}, {41, 1.0}, {44, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "id " << c.id << " value " << c.plain);
        // Whatever plain value goes in, the normalised result must stay within 0 to 1 and convert
        // back to within 1e-9.
        const double normalized = controller->plainParamToNormalized(c.id, c.plain);
        EXPECT_GE(normalized, 0.0);
        EXPECT_LE(normalized, 1.0);
        EXPECT_NEAR(controller->normalizedParamToPlain(c.id, normalized), c.plain, 1e-9);
    }
    // Parameter 0 spans 20 to 200 Hz, so 5 Hz and 1e6 Hz must clamp to exactly 0 and 1.
    EXPECT_EQ(controller->plainParamToNormalized(0, 5.0), 0.0); // below the range
    EXPECT_EQ(controller->plainParamToNormalized(0, 1e6), 1.0); // above it
}

TEST_F(Vst3Parameters, DisplayStringsBothWays)
{
    const struct {
        ParamID id;
        double normalized;
        const char* text;
    } shown[] = {
        {23, 1.0 / 3.0, "FET"}, {23, 1.0, "Expander"}, {34, 0.4, "Eq -> Dyn1 -> Dyn2"}, {34, 0.6, "Eq -> Dyn2 -> Dyn1"},
        {15, 0.0, "off"},       {15, 1.0, "on"},       {1, 0.5, "6500"},                {0, 0.0, "20.0"},
        {18, 0.5, "-45.0"},     {44, 1.0, "on"},       {44, 0.0, "off"},
    };
    // Each string is checked both ways: the formatter must produce it, and parsing it must land
    // within 1e-12 of the same normalised value. For example, "6500" on id 1 gives back 0.5.
    for (const auto& c : shown) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(c.id, c.normalized), c.text);
        String128 text{};
        Utf8ToField(text, c.text);
        double normalized = -1.0;
        ASSERT_EQ(controller->getParamValueByString(c.id, text, normalized), kResultOk);
        EXPECT_NEAR(normalized, c.normalized, 1e-12);
    }
    String128 text{};
    double normalized = 0.25;
    Utf8ToField(text, "loud");
    // Unparseable text gives kResultFalse; normalized is overwritten by the next call anyway, so
    // its content after the failure is not checked.
    EXPECT_EQ(controller->getParamValueByString(35, text, normalized), kResultFalse);
    Utf8ToField(text, " 12.5 ");
    // Surrounding spaces are accepted. 12.5 dB on the -60 to +30 dB range gives (12.5 + 60) / 90 =
    // 72.5 / 90.
    ASSERT_EQ(controller->getParamValueByString(35, text, normalized), kResultOk);
    EXPECT_DOUBLE_EQ(normalized, 72.5 / 90.0);
}

TEST_F(Vst3Parameters, ValuesFromTheHostAreStoredAndRead)
{
    // The controller stores a list parameter's normalised value as given, without snapping it to a
    // step.
    EXPECT_EQ(controller->setParamNormalized(kRoutingId, 0.5), kResultOk);
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(kRoutingId), 0.5); // 2.5, read as 2 by the plug-in
    EXPECT_EQ(controller->setParamNormalized(kHostBypassId, 1.0), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(kHostBypassId), 1.0);

    // A NaN is refused, and the stored value must still be the default afterwards.
    EXPECT_EQ(controller->setParamNormalized(kInputGainId, std::numeric_limits<double>::quiet_NaN()),
              kInvalidArgument);
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(kInputGainId), kMainGainDefault);
    // 45, one past the host bypass, and the largest 32-bit id are both unknown.
    EXPECT_EQ(controller->setParamNormalized(45, 0.5), kInvalidArgument);
    EXPECT_EQ(controller->setParamNormalized(0xFFFFFFFF, 0.5), kInvalidArgument);
}

TEST_F(Vst3Parameters, AttackAndReleaseFollowTheDynamicsType)
{
    // FET: attack 0.02 to 0.8 ms, release 50 to 1200 ms, the minimum by default.
    ASSERT_EQ(controller->setParamNormalized(kDyn1TypeId, 1.0 / 3.0), kResultOk);
    ParameterInfo info{};
    // The title stays the same when the type changes; only the plain range moves.
    ASSERT_EQ(controller->getParameterInfo(19, info), kResultOk);
    EXPECT_EQ(Utf16FieldToUtf8(info.title), "Dyn. 1 Attack");
    EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(19, 0.0), 0.02);
    EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(19, 1.0), 0.8);
    EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(20, 1.0), 1200.0);
    // After the type change, the attack sits exactly at the bottom of its new range.
    EXPECT_EQ(controller->getParamNormalized(19), 0.0);
}

} // namespace
} // namespace bundle_test
