/*
 * Holds one parameter's definition and value, and converts between that value, a normalised
 * position in 0..1 and display text. All four Define* methods go through Define. Define keeps the
 * kind of the first definition and stores range, step, default, value and shape. It also takes the
 * display precision from the step. ValueFromNormalized and NormalizedOf invert each other through
 * the shape exponent, apart from the rounding to a step. Copying loads each atomic field in turn.
 */
#include "platform/iplug/IParam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double kNepersPerDb = 0.1151292546497; // ln(10) / 20
constexpr int kMaxDisplayPrecision = 6;

// How many times the step must be multiplied by 10 to become a whole number, at most 6.
int PrecisionOfStep(double step)
{
    int precision = 0;
    double scaled = std::fabs(step);
    auto whole = [](double x) { return std::round(x) >= 1.0 && std::fabs(x - std::round(x)) <= 1e-9 * x; };
    // A value counts as whole when it rounds to at least 1 and lies within 1e-9 of its own size
    // from that whole number. Step 0.1 becomes 1 after one pass (precision 1). Step 0.25 goes 2.5,
    // then 25 (precision 2). Step 0 never becomes whole and stops at 6.
    while (precision < kMaxDisplayPrecision && !whole(scaled)) {
        scaled *= 10.0;
        ++precision;
    }
    return precision;
}

void AssignIfDifferent(std::string& target, const char* text)
{
    // Re-definitions repeat the same names; leaving equal strings untouched keeps a reader on
    // another thread from ever seeing the text change.
    const char* t = text ? text : "";
    if (target != t)
        target = t;
}
} // namespace

// Atomics cannot be copy-constructed, so the copy goes through the assignment, which loads each
// one.
IParam::IParam(const IParam& other) { *this = other; }

IParam& IParam::operator=(const IParam& other)
{
    if (this == &other)
        return *this;
    kind_ = other.kind_;
    name_ = other.name_;
    unit_ = other.unit_;
    group_ = other.group_;
    value_.store(other.Value());
    min_.store(other.Min());
    max_.store(other.Max());
    step_.store(other.Step());
    default_.store(other.Default());
    shape_.store(other.Shape());
    precision_.store(other.DisplayPrecision());
    displayTexts_ = other.displayTexts_;
    return *this;
}

void IParam::Define(Kind kind, const char* name, double defaultValue, double minValue, double maxValue, double step,
                    const char* unit, const char* group, double shape)
{
    // A later definition keeps the kind that the first one set.
    if (kind_ == Kind::None)
        kind_ = kind;
    AssignIfDifferent(name_, name);
    AssignIfDifferent(unit_, unit);
    AssignIfDifferent(group_, group);
    min_.store(minValue);
    // The maximum is kept at least one step above the minimum: min 5, max 5, step 1 gives max 6,
    // so max - min stays above zero for a positive step.
    max_.store(std::max(maxValue, minValue + step));
    step_.store(step);
    default_.store(defaultValue);
    value_.store(defaultValue);
    precision_.store(PrecisionOfStep(step));
    // This goes through SetShape, so a shape of 0 keeps the earlier exponent (1 on a new record).
    SetShape(shape);
}

void IParam::DefineOnOff(const char* name, bool defaultOn, const char* unit, const char* group)
{
    Define(Kind::OnOff, name, defaultOn ? 1.0 : 0.0, 0.0, 1.0, 0.1, unit, group, 1.0);
    // Texts already present are left alone, so a re-definition does not replace texts set after
    // the first one.
    if (displayTexts_.empty()) {
        SetDisplayText(0.0, "off");
        SetDisplayText(1.0, "on");
    }
}

void IParam::DefineList(const char* name, int defaultIndex, int entryCount, const char* unit, const char* group)
{
    // List indices run from 0 to entryCount - 1: 4 entries give the range 0..3.
    Define(Kind::List, name, defaultIndex, 0.0, entryCount - 1, 0.1, unit, group, 1.0);
}

void IParam::DefineInteger(const char* name, int defaultValue, int minValue, int maxValue, const char* unit,
                           const char* group)
{
    Define(Kind::Integer, name, defaultValue, minValue, maxValue, 1.0, unit, group, 1.0);
}

void IParam::DefineReal(const char* name, double defaultValue, double minValue, double maxValue, double step,
                        const char* unit, const char* group, double shape)
{
    Define(Kind::Real, name, defaultValue, minValue, maxValue, step, unit, group, shape);
}

void IParam::SetShape(double shape)
{
    if (shape != 0.0)
        shape_.store(shape);
}

void IParam::SetDisplayText(double value, const char* text)
{
    for (auto& entry : displayTexts_) {
        // Values are matched exactly, so each value has at most one entry, and a replaced entry
        // keeps its place in the order.
        if (entry.first == value) {
            entry.second = text;
            return;
        }
    }
    displayTexts_.emplace_back(value, text);
}

void IParam::SetClamped(double value) { Set(std::clamp(value, Min(), Max())); }

void IParam::SetFromNormalized(double normalized) { Set(ValueFromNormalized(normalized)); }

double IParam::ValueFromNormalized(double normalized) const
{
    const double lo = Min();
    const double hi = Max();
    // Example: integer 0..10, shape 1, n 0.33 gives 3.3, which rounds to the step as 3. Real
    // 0..100, shape 2, n 0.5 gives 25.
    double v = lo + std::pow(normalized, Shape()) * (hi - lo);
    if (kind_ != Kind::Real) {
        const double step = Step();
        v = std::floor(v / step + 0.5) * step;
    }
    // Rounding can land above the maximum (range 0..1.05, step 0.1: 1.05 rounds to 1.1), so the
    // result is limited once more.
    return std::min(v, hi);
}

double IParam::NormalizedOf(double value) const
{
    const double lo = Min();
    const double hi = Max();
    const double v = std::clamp(value, lo, hi);
    // Inverse of ValueFromNormalized: range 0..100, shape 2 and value 25 give 0.25^(1/2) = 0.5.
    const double n = std::pow((v - lo) / (hi - lo), 1.0 / Shape());
    return std::clamp(n, 0.0, 1.0);
}

double IParam::DbToAmp() const { return DbToAmpOf(Value()); }

// -6 dB gives exp(-6 * 0.1151), about 0.501.
double IParam::DbToAmpOf(double db) { return std::exp(db * kNepersPerDb); }

std::string IParam::DisplayTextOf(double value) const
{
    for (const auto& entry : displayTexts_) {
        if (entry.first == value)
            return entry.second;
    }
    char text[64];
    // With precision 1 the value 0.5 shows as 0.5; with precision 0 the value 3 shows as 3.
    std::snprintf(text, sizeof text, "%.*f", DisplayPrecision(), value);
    return text;
}
