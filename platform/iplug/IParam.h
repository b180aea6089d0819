// The framework's parameter record: a value in the parameter's own unit (Hz, dB, ms, ratio,
// list index, on/off) with its range, step, default, unit label, shape and display texts.
//
// Threads: definitions and writes happen under the owning plug-in's per-instance lock; the
// numeric fields are atomics so that an editor may read them while another thread writes.
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

class IParam {
public:
    enum class Kind { None, OnOff, List, Integer, Real };

    IParam() = default;
    IParam(const IParam& other);
    IParam& operator=(const IParam& other);

    // Definitions. A record keeps the kind of its first definition; a later definition
    // replaces name, unit, group, range, step, default, value and shape.
    void DefineOnOff(const char* name, bool defaultOn, const char* unit = "", const char* group = "");
    void DefineList(const char* name, int defaultIndex, int entryCount, const char* unit = "",
                    const char* group = "");
    void DefineInteger(const char* name, int defaultValue, int minValue, int maxValue, const char* unit = "",
                       const char* group = "");
    void DefineReal(const char* name, double defaultValue, double minValue, double maxValue, double step,
                    const char* unit = "", const char* group = "", double shape = 1.0);

    // Sets the exponent of the normalisation; 0 leaves it unchanged.
    void SetShape(double shape);
    // Adds (or replaces) the display text shown for one value.
    void SetDisplayText(double value, const char* text);

    double Value() const { return value_.load(std::memory_order_relaxed); }
    int Int() const { return static_cast<int>(Value()); }
    // Stores the value as given, without clamping (the processing chain writes values this way).
    void Set(double value) { value_.store(value, std::memory_order_relaxed); }
    // Stores the value clamped into [min, max].
    void SetClamped(double value);
    // Value from a normalised position n in 0..1 (see ValueFromNormalized) stored.
    void SetFromNormalized(double normalized);

    // v = min + n^shape * (max - min); for every kind but real, rounded to a multiple of the
    // step; finally limited to the maximum. n is taken to lie in 0..1.
    double ValueFromNormalized(double normalized) const;
    // Normalised position of v: v clamped into the range, ((v - min) / (max - min))^(1/shape),
    // clamped into 0..1.
    double NormalizedOf(double value) const;
    double Normalized() const { return NormalizedOf(Value()); }

    // Linear amplitude of the value read as decibels: DbToAmpOf(Value()).
    double DbToAmp() const;
    static double DbToAmpOf(double db);

    Kind GetKind() const { return kind_; }
    const std::string& Name() const { return name_; }
    const std::string& Unit() const { return unit_; }
    const std::string& Group() const { return group_; }
    double Min() const { return min_.load(std::memory_order_relaxed); }
    double Max() const { return max_.load(std::memory_order_relaxed); }
    double Step() const { return step_.load(std::memory_order_relaxed); }
    double Default() const { return default_.load(std::memory_order_relaxed); }
    double Shape() const { return shape_.load(std::memory_order_relaxed); }
    // Digits after the decimal point in the displayed value (0 for step 1, 1 for step 0.1).
    int DisplayPrecision() const { return precision_.load(std::memory_order_relaxed); }

    // Text of a value: its display text when one is defined for exactly that value, otherwise
    // the number with the display precision.
    std::string DisplayTextOf(double value) const;
    std::string DisplayText() const { return DisplayTextOf(Value()); }

    int DisplayTextCount() const { return static_cast<int>(displayTexts_.size()); }
    // The value and text of display entry i, in the order they were added.
    const std::pair<double, std::string>& DisplayTextAt(int i) const { return displayTexts_[i]; }

private:
    void Define(Kind kind, const char* name, double defaultValue, double minValue, double maxValue, double step,
                const char* unit, const char* group, double shape);

    Kind kind_ = Kind::None;
    std::string name_, unit_, group_;
    std::atomic<double> value_{0.0};
    std::atomic<double> min_{0.0}, max_{1.0}, step_{1.0}, default_{0.0}, shape_{1.0};
    std::atomic<int> precision_{0};
    std::vector<std::pair<double, std::string>> displayTexts_;
};
