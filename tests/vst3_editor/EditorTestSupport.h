// What the editor window tests share: an Xvfb server of their own (the display picked by the
// server itself), synthetic input through XTEST, a count of X errors, and the plug-in made in
// this process (so its graphics context can be compared with the window) with a component
// handler that records the edits the host receives.
#pragma once

#include "core/TarvixDuskline.h"
#include "platform/graphics/IGraphics.h"
#include "tools/host/EditorWindow.h"
#include "tools/host/HostContext.h"
#include "tools/host/InterfacePtr.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

namespace editor_test {

// An Xvfb server started for one test, with DISPLAY pointing at it; stopped on destruction.
class XvfbServer {
public:
    // withSharedMemory false starts the server without the MIT-SHM extension.
    explicit XvfbServer(bool withSharedMemory = true);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return pid_ > 0; }
    // Why the server did not start.
    const std::string& Problem() const { return problem_; }

private:
    pid_t pid_ = -1;
    std::string problem_;
};

// Counts X errors of every connection in the process that has no trap of its own active.
void StartCountingXErrors();
int XErrorCount();

// The test's own connection: synthetic input and window queries.
class XInput {
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    _XDisplay* Get() const { return display_; }
    bool HasXTest() const { return xtest_; }

    // Pointer moves and buttons at root coordinates; button 1 left, 3 right, 4/5 the wheel.
    void MoveTo(int x, int y);
    void Button(unsigned button, bool down);
    void Click(int x, int y, unsigned button = 1);
    // Keys by keysym, and text of printable ASCII characters.
    void Key(unsigned long keysym, bool down);
    void Tap(unsigned long keysym);
    void Type(const std::string& text);

    // The root position of a pixel of a window.
    void ToRoot(unsigned long window, int x, int y, int* rootX, int* rootY) const;
    // Mapped override-redirect windows on the root: the pop-ups.
    std::vector<unsigned long> PopupWindows() const;
    // True when this connection can take the pointer and keyboard grabs (nobody else holds them).
    bool CanGrab();

private:
    _XDisplay* display_ = nullptr;
    bool xtest_ = false;
};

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

private:
    TarvixDuskline* plug_;
    tdl::host::IPtr<RecordingHandler> handler_;
    tdl::host::IPtr<Steinberg::FUnknown> context_;
    bool processing_ = false;
    long long frame_ = 0;
};

// Runs the window's run loop until done() holds or five seconds pass; done()'s value.
bool RunUntil(tdl::host::EditorWindow& window, const std::function<bool()>& done);

// Pixels of a window that differ from the graphics context's surface (RGB compared).
int PixelsDifferingFromSurface(const tdl::host::WindowPixels& pixels, const Surface& surface);

} // namespace editor_test
