// A minimal stereo gain plug-in for the host tests: one object that is component, audio
// processor and edit controller, with two parameters ("Gain" in dB, "Invert" as a toggle).
// The controller's values and the processor's are kept apart, as in a real plug-in, so the
// processor changes only through parameter changes in process() and through setState.
#pragma once

#include "platform/vst3/FUnknown.h"
#include "platform/vst3/VstTypes.h"

namespace tdl::test {

inline constexpr Steinberg::Tuid kGainClassId
    = Steinberg::MakeTuid(0x7D1C0A11, 0x6A3B4E2F, 0x9C5D1E00, 0x0000A1B2);
inline constexpr Steinberg::Vst::ParamID kGainParamId = 7;
inline constexpr Steinberg::Vst::ParamID kInvertParamId = 3;
inline constexpr double kMinGainDb = -60.0;
inline constexpr double kMaxGainDb = 12.0;

// The create callback the module registers with its factory.
Steinberg::FUnknown* CreateGainPlugin(void* context);

} // namespace tdl::test
