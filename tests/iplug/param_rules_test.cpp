// The parameter record's rules: kinds, ranges, step rounding, shape, normalisation, display.
#include "platform/iplug/IParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Integer parameter with unit "Hz"; the shape is set after the definition.
IParam Integer(int def, int lo, int hi, double shape)
{
    IParam p;
    p.DefineInteger("int", def, lo, hi, "Hz");
    p.SetShape(shape);
    return p;
}

// Real parameter with step 0.1 and unit dB; the shape is passed to the definition.
IParam Real(double def, double lo, double hi, double shape)
{
    IParam p;
    p.DefineReal("real", def, lo, hi, 0.1, "dB", "", shape);
    return p;
}

// List of count entries over the range 0 to count - 1, e.g. List(2, 6) has a maximum of 5.
IParam List(int def, int count)
{
    IParam p;
    p.DefineList("list", def, count);
    return p;
}

// On/off parameter over 0 to 1 with step 0.1.
IParam OnOff(bool def)
{
    IParam p;
    p.DefineOnOff("switch", def);
    return p;
}

struct NormCase {
    const char* what;
    std::function<IParam()> make;
    double normalized; // normalised position of the default
};

TEST(ParamRules, NormalisedPositionOfDefaults)
{
    // The position is ((value - min) / (max - min)) ^ (1 / shape); e.g. low mid 400 in 100..10000
    // with shape 2 gives (300 / 9900) ^ 0.5 = 0.17408, and input gain 0 in -60..30 with shape 1
    // gives 60 / 90.
    const NormCase cases[] = {
        {"hi pass 20 Hz", [] { return Real(20, 20, 200, 2); }, 0.0},
        {"low pass 20000 Hz", [] { return Integer(20000, 2000, 20000, 2); }, 1.0},
        {"low mid 400 Hz", [] { return Integer(400, 100, 10000, 2); }, 0.17407765595569785},
        {"hi mid 2000 Hz", [] { return Integer(2000, 100, 10000, 2); }, 0.4380858271151806},
        {"filter 8000 Hz", [] { return Integer(8000, 100, 10000, 2); }, 0.8932971498777985},
        {"band gain 0 dB", [] { return Real(0, -15, 15, 1); }, 0.5},
        {"module gain 0 dB", [] { return Real(0, -40, 15, 1); }, 40.0 / 55.0},
        {"threshold 0 dB", [] { return Real(0, -60, 0, 2); }, 1.0},
        {"input gain 0 dB", [] { return Real(0, -60, 30, 1); }, 0.6666666666666666},
        {"switch on", [] { return OnOff(true); }, 1.0},
        {"list first", [] { return List(0, 6); }, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.make().Normalized(), c.normalized) << c.what;
}

struct ValueCase {
    const char* what;
    std::function<IParam()> make;
    double normalized;
    double value;
};

TEST(ParamRules, ValueFromNormalisedPosition)
{
    // The value is min + n ^ shape * (max - min), then rounded to the kind's step: an integer to
    // whole numbers (2000 + 0.25 * 18000 = 6500), a list or switch to tenths (0.46 to 0.5), while
    // a real is not rounded.
    const ValueCase cases[] = {
        {"integer rounds, shape 2", [] { return Integer(20000, 2000, 20000, 2); }, 0.5, 6500.0},
        {"real shape 2 threshold", [] { return Real(0, -60, 0, 2); }, 0.5, -45.0},
        {"real shape 1 attack", [] { return Real(1, 1, 30, 1); }, 0.5, 15.5},
        {"real is not rounded", [] { return Real(20, 20, 200, 2); }, 0.3, 20 + 0.09 * 180},
        {"list rounds to tenths", [] { return List(0, 6); }, 0.5, 2.5},
        {"type list 0.5 -> 1.5", [] { return List(0, 4); }, 0.5, 1.5},
        {"switch 0.46 -> 0.5", [] { return OnOff(false); }, 0.46, 0.5},
        {"switch 0.44 -> 0.4", [] { return OnOff(false); }, 0.44, 0.4},
        {"limited at the maximum", [] { return Integer(100, 100, 10000, 2); }, 1.0, 10000.0},
    };
    for (const auto& c : cases) {
        IParam p = c.make();
        p.SetFromNormalized(c.normalized);
        EXPECT_NEAR(p.Value(), c.value, 1e-12) << c.what;
    }
}

TEST(ParamRules, NormalisedPositionClampsValueAndResult)
{
    IParam p = Real(0, -60, 0, 2);
    // Values outside -60..0 clamp to 0 or 1; -45 maps back to (15 / 60) ^ 0.5 = 0.5.
    EXPECT_EQ(p.NormalizedOf(10.0), 1.0);
    EXPECT_EQ(p.NormalizedOf(-100.0), 0.0);
    EXPECT_DOUBLE_EQ(p.NormalizedOf(-45.0), 0.5);
}

TEST(ParamRules, KindsAndDefinitions)
{
    IParam sw = OnOff(true);
    EXPECT_EQ(sw.GetKind(), IParam::Kind::OnOff);
    EXPECT_EQ(sw.Min(), 0.0);
    EXPECT_EQ(sw.Max(), 1.0);
    EXPECT_EQ(sw.Step(), 0.1);
    EXPECT_EQ(sw.DisplayTextOf(0.0), "off");
    EXPECT_EQ(sw.DisplayTextOf(1.0), "on");

    IParam list = List(2, 6);
    EXPECT_EQ(list.Max(), 5.0);
    EXPECT_EQ(list.Value(), 2.0);

    // The maximum is raised to min + step only where the range is narrower than a step.
    IParam single = List(0, 1);
    EXPECT_DOUBLE_EQ(single.Max(), 0.1);
    IParam real = Real(0, -15, 15, 1);
    EXPECT_EQ(real.Max(), 15.0);

    // A re-definition keeps the kind and replaces range, default, value and shape.
    IParam attack = Real(1, 1, 30, 2);
    attack.Set(12.0);
    // With no shape given, the shape returns to 1; the value resets to the new default, dropping
    // the 12; step 0.01 gives precision 2.
    attack.DefineReal("attack", 0.02, 0.02, 0.8, 0.01, "ms");
    EXPECT_EQ(attack.GetKind(), IParam::Kind::Real);
    EXPECT_EQ(attack.Min(), 0.02);
    EXPECT_EQ(attack.Max(), 0.8);
    EXPECT_EQ(attack.Value(), 0.02);
    EXPECT_EQ(attack.Shape(), 1.0);
    EXPECT_EQ(attack.DisplayPrecision(), 2);
    IParam relisted = List(0, 4);
    // The list kind survives a DefineReal call.
    relisted.DefineReal("now real", 1, 0, 3, 0.1);
    EXPECT_EQ(relisted.GetKind(), IParam::Kind::List);

    // A shape of 0 leaves the shape unchanged.
    IParam shaped = Real(0, -60, 0, 2);
    shaped.SetShape(0.0);
    EXPECT_EQ(shaped.Shape(), 2.0);
}

TEST(ParamRules, DisplayPrecisionAndTexts)
{
    struct {
        double step;
        int precision;
    } const steps[] = {{1.0, 0}, {0.1, 1}, {0.01, 2}, {0.001, 3}, {1e-9, 6}};
    for (const auto& s : steps) {
        IParam p;
        p.DefineReal("p", 0, 0, 10, s.step);
        EXPECT_EQ(p.DisplayPrecision(), s.precision) << s.step;
    }
    EXPECT_EQ(OnOff(false).DisplayPrecision(), 1);
    EXPECT_EQ(List(0, 4).DisplayPrecision(), 1);
    EXPECT_EQ(Integer(400, 100, 10000, 2).DisplayText(), "400");
    // Step 0.1 gives one decimal, so -4.25 is shown as "-4.2".
    EXPECT_EQ(Real(-4.25, -15, 15, 1).DisplayText(), "-4.2");

    IParam routing = List(0, 6);
    routing.SetDisplayText(0, "Dyn1 -> Eq -> Dyn2");
    routing.SetDisplayText(2, "Eq -> Dyn1 -> Dyn2");
    EXPECT_EQ(routing.DisplayText(), "Dyn1 -> Eq -> Dyn2");
    EXPECT_EQ(routing.DisplayTextOf(2.0), "Eq -> Dyn1 -> Dyn2");
    // 2.5 has no text of its own, so it falls back to the number at precision 1.
    EXPECT_EQ(routing.DisplayTextOf(2.5), "2.5");
    ASSERT_EQ(routing.DisplayTextCount(), 2);
    // Texts are indexed in the order they were set, so index 1 holds value 2.
    EXPECT_EQ(routing.DisplayTextAt(1).first, 2.0);
}

TEST(ParamRules, ClampAndAmplitude)
{
    IParam gain = Real(0, -60, 30, 1);
    gain.SetClamped(45.0);
    EXPECT_EQ(gain.Value(), 30.0);
    gain.SetClamped(-1e9);
    EXPECT_EQ(gain.Value(), -60.0);
    gain.Set(-6.0);
    // 0.1151292546497 is ln(10) / 20, so this is 10 ^ (dB / 20); -6 dB gives about 0.501187.
    EXPECT_DOUBLE_EQ(gain.DbToAmp(), std::exp(-6.0 * 0.1151292546497));
    EXPECT_NEAR(gain.DbToAmp(), 0.501187, 1e-6);
}

} // namespace
