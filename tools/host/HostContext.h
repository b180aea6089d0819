// The host's objects that a plug-in talks back to: the application context handed to
// initialize(), and the component handler that receives the controller's edits.
#pragma once

#include "platform/vst3/IEditController.h"
#include "platform/vst3/IHostApplication.h"
#include "tools/host/HostObject.h"

#include <string>

namespace tdl::host {

inline constexpr const char* kHostName = "tdl-host";

class HostApplication final : public HostObject<Steinberg::Vst::IHostApplication> {
public:
    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
    // The host creates no objects for plug-ins (no messages): *obj is null, kNotImplemented.
    Steinberg::tresult PLUGIN_API createInstance(
        Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;
};

// Accepts every edit and restart request: a command-line host records no automation, and it
// reads buses and parameters afresh whenever it uses them.
class ComponentHandler final : public HostObject<Steinberg::Vst::IComponentHandler> {
public:
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue) override
    {
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32) override { return Steinberg::kResultOk; }
};

} // namespace tdl::host
