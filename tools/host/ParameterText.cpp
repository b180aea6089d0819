/*
 * Converts between a parameter's text and its normalized value through the plug-in's own
 * conversions. DescribeRange fills a row with the plain range, the default and, for lists of at
 * most kMaxTextSteps steps, the display text of every step. NormalizedFromText then accepts one of
 * those texts, or a number inside that range, optionally followed by the row's unit. Failures
 * throw HostError with a message that names what would have been accepted.
 */
#include "tools/host/ParameterText.h"

#include "platform/vst3/TextFields.h"
#include "tools/host/HostError.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tdl::host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Lists and switches with more steps than this are treated like continuous parameters.
constexpr int32 kMaxTextSteps = 128;

std::string_view Trim(std::string_view text)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    // Folds case byte by byte through std::tolower, so multi-byte UTF-8 letters are compared as
    // they are.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The step whose text is this one: an exact match first, then one that ignores case.
int FindStep(const std::vector<std::string>& texts, std::string_view text)
{
    // The exact pass comes first, so among texts "on" and "On", the input "On" picks its own step
    // rather than the first case-insensitive match.
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (texts[k] == text)
            return static_cast<int>(k);
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (EqualIgnoringCase(texts[k], text))
            return static_cast<int>(k);
    return -1;
}

// A finite number at the start of text, and what follows it (trimmed).
bool SplitNumber(std::string_view text, double* value, std::string_view* rest)
{
    // strtod needs a terminated string, hence the copy; leading space is refused because strtod
    // would skip it silently.
    const std::string copy(text);
    if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front())))
        return false;
    errno = 0;
    char* end = nullptr;
    *value = std::strtod(copy.c_str(), &end);
    // Overflowing values, "inf" and "nan" are not numbers here; "-6 dB" yields -6 with rest "dB".
    if (end == copy.c_str() || errno == ERANGE || !std::isfinite(*value))
        return false;
    *rest = Trim(text.substr(static_cast<std::size_t>(end - copy.c_str())));
    return true;
}

std::string JoinTexts(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "\"" : ", \"") + text + "\"";
    return joined;
}

} // namespace

std::string PlainText(double value)
{
    std::ostringstream text;
    text.precision(10);
    // -0.0 compares equal to 0.0, so it prints as 0; ten significant digits keep 0.1 as "0.1".
    text << (value == 0.0 ? 0.0 : value); // no "-0"
    return text.str();
}

std::string RangeText(const ParameterRow& row)
{
    return PlainText(row.minPlain) + " to " + PlainText(row.maxPlain) + (row.units.empty() ? "" : " " + row.units);
}

std::string DisplayText(IEditController& controller, ParamID id, double normalized)
{
    String128 text {};
    // A failed conversion gives an empty text rather than an error.
    if (controller.getParamStringByValue(id, normalized, text) != kResultOk)
        return {};
    return Utf16FieldToUtf8(text);
}

void DescribeRange(IEditController& controller, ParameterRow& row)
{
    // Taking the min and max of the two ends copes with a mapping that runs downward, where
    // normalized 0 is the larger plain value.
    const double atZero = controller.normalizedParamToPlain(row.id, 0.0);
    const double atOne = controller.normalizedParamToPlain(row.id, 1.0);
    row.minPlain = std::min(atZero, atOne);
    row.maxPlain = std::max(atZero, atOne);
    row.defaultPlain = controller.normalizedParamToPlain(row.id, row.defaultNormalized);
    row.defaultDisplay = DisplayText(controller, row.id, row.defaultNormalized);
    row.valueTexts.clear();
    // Step texts are kept for 1 to 128 steps: stepCount 2 gives texts at 0, 0.5 and 1.
    if (row.stepCount > 0 && row.stepCount <= kMaxTextSteps)
        for (int32 k = 0; k <= row.stepCount; ++k)
            row.valueTexts.push_back(DisplayText(controller, row.id, static_cast<double>(k) / row.stepCount));
}

double NormalizedFromText(IEditController& controller, const ParameterRow& row, std::string_view text)
{
    const std::string_view value = Trim(text);
    // A step text wins over a number, so a list whose entries read like numbers still resolves to
    // its step; when valueTexts came from DescribeRange, stepCount is nonzero here.
    if (const int step = FindStep(row.valueTexts, value); step >= 0)
        return static_cast<double>(step) / row.stepCount;

    double plain = 0.0;
    std::string_view unit;
    // A unit is accepted only when it matches the row's units ignoring case, so "12 Hz" on a
    // parameter in dB is not a number.
    const bool isNumber = SplitNumber(value, &plain, &unit)
        && (unit.empty() || (!row.units.empty() && EqualIgnoringCase(unit, row.units)));
    const std::string quoted = "\"" + std::string(value) + "\"";
    if (!isNumber) {
        if (!row.valueTexts.empty())
            throw HostError(quoted + " is not one of " + JoinTexts(row.valueTexts) + " (nor a number from "
                + RangeText(row) + ")");
        throw HostError(quoted + " is not a number" + (row.units.empty() ? "" : " in " + row.units));
    }
    // The range is checked in plain units before asking the plug-in, so "-70" against -60 to 0 dB
    // throws.
    if (plain < row.minPlain || plain > row.maxPlain)
        throw HostError(PlainText(plain) + " is outside the range " + RangeText(row) + " (--list shows every range)");
    const double normalized = controller.plainParamToNormalized(row.id, plain);
    if (!std::isfinite(normalized))
        throw HostError("the plug-in cannot convert " + PlainText(plain));
    // The result is clamped in case the plug-in's conversion lands slightly outside 0 to 1.
    return std::clamp(normalized, 0.0, 1.0);
}

} // namespace tdl::host
