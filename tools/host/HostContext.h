// The host's objects that a plug-in talks back to: the application context handed to
// initialize(), and the component handler that receives the controller's edits.
#pragma once

#include "platform/vst3/IEditController.h"
#include "platform/vst3/IHostApplication.h"
#include "tools/host/HostObject.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace tdl::host {

inline constexpr const char* kHostName = "tdl-host";

class HostApplication final : public HostObject<Steinberg::Vst::IHostApplication> {
public:
    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
    // The host creates no objects for plug-ins (no messages): *obj is null, kNotImplemented.
    Steinberg::tresult PLUGIN_API createInstance(
        Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;
};

// Accepts every edit and restart request: a command-line host records no automation. A
// restart request is counted, checked to come from the thread that made the handler (the
// host's user-interface thread) and passed to the listener, which reads the parameters again.
class ComponentHandler final : public HostObject<Steinberg::Vst::IComponentHandler> {
public:
    using RestartListener = std::function<void(Steinberg::int32 flags)>;

    // Called with the flags of every restart request; set before the plug-in can call.
    void SetRestartListener(RestartListener listener) { listener_ = std::move(listener); }
    int RestartCount() const { return restarts_.load(); }
    Steinberg::int32 RestartFlagsSeen() const { return flagsSeen_.load(); }
    // Restart requests made from another thread than the handler's own (the audio thread).
    int RestartsFromOtherThreads() const { return foreignRestarts_.load(); }

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue) override
    {
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

private:
    std::thread::id owner_ = std::this_thread::get_id();
    RestartListener listener_;
    std::atomic<int> restarts_{0};
    std::atomic<Steinberg::int32> flagsSeen_{0};
    std::atomic<int> foreignRestarts_{0};
};

} // namespace tdl::host
