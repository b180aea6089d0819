// What the editor window tests of every platform share: the plug-in made in this process as
// a host sets it up (so its graphics context can be compared with the window), a component
// handler that records the edits the host receives, and the comparison of a window's pixels
// with the graphics context's surface.
#pragma once

#include "core/TarvixDuskline.h"
#include "platform/graphics/IGraphics.h"
#include "surface_pixels.h"
#include "tools/host/HostContext.h"
#include "tools/host/InterfacePtr.h"
#include "tools/host/WindowPixels.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace editor_test {

// Parameters the window tests edit, by index, and the fader's wheel step per notch.
constexpr int kEqInputGainParam = 16;
constexpr int kRoutingParam = 34;
constexpr int kInputGainParam = 35;
constexpr int kBypassParam = 43;
constexpr double kWheelStep = 0.01;

// Expects one gesture for one parameter: begin, at least one perform, end.
void ExpectOneGesture(const std::vector<std::string>& events, int param);

// Records what the host is told, in order: "begin 43", "perform 43 1", "end 43".
class RecordingHandler final : public tdl::host::HostObject<Steinberg::Vst::IComponentHandler> {
public:
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(
        Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32) override { return Steinberg::kResultOk; }

    std::vector<std::string> events;
};

// One plug-in instance made in this process as a host sets it up (initialised, with the
// recording handler), processing on demand.
class LocalPlugin {
public:
    // context: what initialize receives (a HostApplication when null).
    explicit LocalPlugin(Steinberg::FUnknown* context = nullptr);
    ~LocalPlugin();
    LocalPlugin(const LocalPlugin&) = delete;
    LocalPlugin& operator=(const LocalPlugin&) = delete;

    TarvixDuskline& Plug() { return *plug_; }
    Steinberg::Vst::IEditController* Controller() { return plug_; }
    Steinberg::Vst::IAudioProcessor* Processor() { return plug_; }
    IGraphics& Graphics() { return *static_cast<IGraphics*>(plug_->Graphics()); }
    RecordingHandler& Handler() { return *handler_.get(); }
    double Normalized(int paramIdx)
    {
        return plug_->getParamNormalized(static_cast<Steinberg::Vst::ParamID>(paramIdx));
    }

    // Stereo 48 kHz processing in blocks of up to kBlock frames, the transport playing.
    static constexpr int kBlock = 256;
    void StartProcessing();
    void StopProcessing();
    // Processes count blocks of the test signal; false when a call failed.
    bool ProcessBlocks(int count);
    // Processes count blocks of digital silence; false when a call failed.
    bool ProcessSilence(int count);

private:
    TarvixDuskline* plug_;
    tdl::host::IPtr<RecordingHandler> handler_;
    tdl::host::IPtr<Steinberg::FUnknown> context_;
    bool processing_ = false;
    long long frame_ = 0;
};

// An audio thread processing blocks of the test signal through plugin (already processing)
// for as long as it lives, each block changing the routing, an on/off switch and the input
// gain, so that the editor's panels and meters move under a window opened meanwhile.
class BackgroundAudio {
public:
    explicit BackgroundAudio(LocalPlugin& plugin);
    ~BackgroundAudio() { Stop(); }
    BackgroundAudio(const BackgroundAudio&) = delete;
    BackgroundAudio& operator=(const BackgroundAudio&) = delete;

    // Ends the thread; the number of blocks whose process call failed.
    int Stop();

private:
    std::atomic<bool> done_ { false };
    std::atomic<int> failures_ { 0 };
    std::thread thread_;
};

using tdl::test::PixelsDifferingFromSurface;

} // namespace editor_test
