// The listings the host prints: the factory and its classes, an instance's buses, and its
// parameters.
#pragma once

#include "platform/vst3/IPluginFactory.h"
#include "tools/host/PluginInstance.h"

#include <ostream>
#include <vector>

namespace tdl::host {

// Factory information and every class in its plain, extended and Unicode form (as far as
// the factory offers them).
void PrintFactory(std::ostream& out, Steinberg::IPluginFactory* factory);

// The audio and event buses of the instance's component.
void PrintBuses(std::ostream& out, const PluginInstance& plugin);

// One row per parameter: id, title, unit, plain minimum and maximum, the display texts of
// the default and the current value, and the texts of a list's or switch's steps.
void PrintParameters(std::ostream& out, const std::vector<ParameterRow>& rows);

} // namespace tdl::host
