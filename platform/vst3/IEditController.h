// The editing side of a plug-in: parameter descriptions and conversions, the controller's
// state, the editor view; and the host's handler that receives the controller's edits.
#pragma once

#include "platform/vst3/IBStream.h"
#include "platform/vst3/IPluginBase.h"
#include "platform/vst3/VstTypes.h"

#include <cstddef>

namespace Steinberg {
class IPlugView;
}

namespace Steinberg::Vst {

struct ParameterInfo {
    enum ParameterFlags : int32 {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16,
    };

    ParamID id; // 0..0x7FFFFFFF
    String128 title;
    String128 shortTitle;
    String128 units;
    int32 stepCount; // 0 continuous, 1 toggle, n discrete steps
    ParamValue defaultNormalizedValue;
    UnitID unitId; // kRootUnitId unless the controller offers units
    int32 flags;
};

// The host's receiver of parameter edits made in the controller (its editor).
class IComponentHandler : public FUnknown {
public:
    enum RestartFlags : int32 {
        kReloadComponent = 1 << 0,
        kIoChanged = 1 << 1,
        kParamValuesChanged = 1 << 2,
        kLatencyChanged = 1 << 3,
        kParamTitlesChanged = 1 << 4,
        kMidiCCAssignmentChanged = 1 << 5,
        kNoteExpressionChanged = 1 << 6,
        kIoTitlesChanged = 1 << 7,
        kPrefetchableSupportChanged = 1 << 8,
        kRoutingInfoChanged = 1 << 9,
        kKeyswitchChanged = 1 << 10,
        kParamIDMappingChanged = 1 << 11,
    };

    virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
    virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
    virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;

    static constexpr Tuid iid = MakeTuid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
};

// The view type a host asks createView for.
namespace ViewType {
inline constexpr const char8* kEditor = "editor";
}

class IEditController : public IPluginBase {
public:
    // state: the component's (processor's) state, so the controller can follow it.
    virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
    virtual tresult PLUGIN_API setState(IBStream* state) = 0;
    virtual tresult PLUGIN_API getState(IBStream* state) = 0;
    virtual int32 PLUGIN_API getParameterCount() = 0;
    virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
        = 0;
    virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized)
        = 0;
    virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
    virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;
    // Returns a view with one reference for the caller, or null.
    virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;

    static constexpr Tuid iid = MakeTuid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
};

class IEditController2 : public FUnknown {
public:
    virtual tresult PLUGIN_API setKnobMode(KnobMode mode) = 0;
    virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;
    virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;

    static constexpr Tuid iid = MakeTuid(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
};

static_assert(sizeof(ParameterInfo) == 792 && alignof(ParameterInfo) == 8);
static_assert(offsetof(ParameterInfo, title) == 4 && offsetof(ParameterInfo, shortTitle) == 260);
static_assert(offsetof(ParameterInfo, units) == 516 && offsetof(ParameterInfo, stepCount) == 772);
static_assert(offsetof(ParameterInfo, defaultNormalizedValue) == 776);
static_assert(offsetof(ParameterInfo, unitId) == 784 && offsetof(ParameterInfo, flags) == 788);

} // namespace Steinberg::Vst
