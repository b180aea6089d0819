// The Linux view platform: the X11 window layer, timed and fed by the host's run loop. The
// redraw timer runs at the graphics context's frame rate (40 ms at the default 25 frames per
// second), and the X connection's descriptor is watched by the same loop, so every X call
// happens on the thread that runs it.
#include "platform/iplug/IPlugViewPlatform.h"

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/x11/IGraphicsX11.h"
#include "platform/vst3/IPlugView.h"
#include "platform/vst3/RefCountedObject.h"

namespace {

using namespace Steinberg;

// The object the run loop calls for both the timer and the descriptor. Reference-counted on
// its own, as a host may hold its references a little longer than the registration; it
// forwards to the window only while that is open.
class RunLoopHandler final : public RefCountedObject<Linux::ITimerHandler, Linux::IEventHandler> {
public:
    explicit RunLoopHandler(IGraphicsX11& window)
        : window_(&window)
    {
    }

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (obj == nullptr)
            return kInvalidArgument;
        void* found = nullptr;
        if (TuidEquals(iid, FUnknown::iid) || TuidEquals(iid, Linux::ITimerHandler::iid))
            found = static_cast<Linux::ITimerHandler*>(this);
        else if (TuidEquals(iid, Linux::IEventHandler::iid))
            found = static_cast<Linux::IEventHandler*>(this);
        *obj = found;
        if (found == nullptr)
            return kNoInterface;
        addRef();
        return kResultOk;
    }

    void PLUGIN_API onTimer() override
    {
        if (window_)
            window_->OnTimer();
    }
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override
    {
        if (window_)
            window_->OnConnectionReadable();
    }

    void Detach() { window_ = nullptr; }

private:
    ~RunLoopHandler() override = default;

    IGraphicsX11* window_;
};

// The host's run loop from the frame or, failing that, from the host context; null for none.
Linux::IRunLoop* FindRunLoop(FUnknown* frame, FUnknown* hostContext)
{
    for (FUnknown* source : { frame, hostContext }) {
        void* found = nullptr;
        if (source && source->queryInterface(Linux::IRunLoop::iid, &found) == kResultOk && found)
            return static_cast<Linux::IRunLoop*>(found);
    }
    return nullptr;
}

class X11ViewPlatform final : public IPlugViewPlatform {
public:
    explicit X11ViewPlatform(IGraphics& graphics)
        : graphics_(graphics)
        , window_(graphics)
    {
    }
    ~X11ViewPlatform() override { Close(); }

    const char* PlatformType() const override { return kPlatformTypeX11EmbedWindowID; }
    int Width() const override { return graphics_.Width(); }
    int Height() const override { return graphics_.Height(); }

    bool Open(void* parent, FUnknown* frame, FUnknown* hostContext) override
    {
        // Without a run loop nothing would ever repaint the window: no window at all.
        Linux::IRunLoop* runLoop = FindRunLoop(frame, hostContext);
        if (!runLoop)
            return false;
        if (!window_.Open(reinterpret_cast<unsigned long>(parent))) {
            runLoop->release();
            return false;
        }
        runLoop_ = runLoop;
        handler_ = new RunLoopHandler(window_);
        eventsRegistered_ = runLoop_->registerEventHandler(handler_, window_.ConnectionFd()) == kResultOk;
        const auto intervalMs = static_cast<Linux::TimerInterval>(1000 / graphics_.FPS());
        timerRegistered_ = runLoop_->registerTimer(handler_, intervalMs) == kResultOk;
        if (!eventsRegistered_ || !timerRegistered_) {
            Close();
            return false;
        }
        return true;
    }

    void Close() override
    {
        if (runLoop_) {
            if (timerRegistered_)
                runLoop_->unregisterTimer(handler_);
            if (eventsRegistered_)
                runLoop_->unregisterEventHandler(handler_);
            runLoop_->release();
        }
        runLoop_ = nullptr;
        timerRegistered_ = eventsRegistered_ = false;
        if (handler_) {
            handler_->Detach();
            handler_->release();
            handler_ = nullptr;
        }
        window_.Close();
    }

private:
    IGraphics& graphics_;
    IGraphicsX11 window_;
    Linux::IRunLoop* runLoop_ = nullptr; // holds a reference while open
    RunLoopHandler* handler_ = nullptr; // holds a reference while open
    bool timerRegistered_ = false;
    bool eventsRegistered_ = false;
};

} // namespace

std::unique_ptr<IPlugViewPlatform> MakeViewPlatform(IGraphicsLink& editor)
{
    auto* graphics = dynamic_cast<IGraphics*>(&editor);
    if (!graphics)
        return nullptr;
    return std::make_unique<X11ViewPlatform>(*graphics);
}
