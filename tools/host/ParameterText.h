// Parameter values as a person reads and writes them: a parameter's plain range and default,
// the texts of a list's or switch's steps, and a value text ("FET", "on", "-30 dB", "-30")
// turned into the normalised value a host sends. All of it asks the plug-in's controller.
#pragma once

#include "platform/vst3/IEditController.h"
#include "tools/host/PluginInstance.h"

#include <string>
#include <string_view>

namespace tdl::host {

// The controller's display text of a normalised value; empty when it gives none.
std::string DisplayText(Steinberg::Vst::IEditController& controller, Steinberg::Vst::ParamID id, double normalized);

// Fills the row's plain minimum, maximum and default, the default's display text and, for
// a parameter of at most 128 steps, the text of every step. Needs id, stepCount and
// defaultNormalized filled in.
void DescribeRange(Steinberg::Vst::IEditController& controller, ParameterRow& row);

// The normalised value of a text for the row's parameter:
// - one of the row's value texts (exact, else ignoring case) selects that step;
// - otherwise a number in the parameter's plain unit, optionally followed by the unit
//   ("-30", "-30dB", "-30 dB"), which must lie within the plain range.
// Throws HostError with a one-line reason (the texts it takes, or the range) otherwise.
double NormalizedFromText(Steinberg::Vst::IEditController& controller, const ParameterRow& row, std::string_view text);

// "min to max unit", e.g. "-60 to 0 dB" or "0 to 3".
std::string RangeText(const ParameterRow& row);

// A plain value in the shortest form that keeps ten significant digits ("-60", "0.02").
std::string PlainText(double value);

} // namespace tdl::host
