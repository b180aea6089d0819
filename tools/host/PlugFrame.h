// The host side of an editor view on Linux: the IPlugFrame a view is given, which also
// answers Linux::IRunLoop (as Linux hosts do), and the small run loop behind it: it watches
// the descriptors views register and calls their timers, all on the thread that runs it.
#pragma once

#include "platform/vst3/IPlugView.h"
#include "platform/vst3/RefCountedObject.h"

#include <chrono>
#include <functional>
#include <vector>

namespace tdl::host {

class PlugFrame final
    : public Steinberg::RefCountedObject<Steinberg::IPlugFrame, Steinberg::Linux::IRunLoop> {
public:
    // offerRunLoop false: the frame answers no IRunLoop, as a host without one.
    static PlugFrame* Create(bool offerRunLoop = true);

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;

    // The window keeps the view's size; a resize request is refused.
    Steinberg::tresult PLUGIN_API resizeView(
        Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

    // Each registration holds a reference to its handler until it is unregistered. A handler
    // registers once (as a timer and as an event handler, each at most once).
    Steinberg::tresult PLUGIN_API registerEventHandler(
        Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(
        Steinberg::Linux::ITimerHandler* handler, Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    // Waits at most maxWaitMs for a watched descriptor or a timer, and calls what is due.
    void RunOnce(int maxWaitMs);
    void RunFor(std::chrono::milliseconds duration);
    // Runs until done() holds (checked after every round) or the time is up; done()'s value.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    // What is registered now.
    int EventHandlerCount() const { return static_cast<int>(watches_.size()); }
    int TimerCount() const { return static_cast<int>(timers_.size()); }
    // The interval of the first timer registered, 0 when there is none.
    Steinberg::Linux::TimerInterval FirstTimerInterval() const;

private:
    explicit PlugFrame(bool offerRunLoop)
        : offerRunLoop_(offerRunLoop)
    {
    }
    ~PlugFrame() override;

    using Clock = std::chrono::steady_clock;
    struct Watch {
        Steinberg::Linux::IEventHandler* handler;
        int fd;
    };
    struct Timer {
        Steinberg::Linux::ITimerHandler* handler;
        Steinberg::Linux::TimerInterval intervalMs;
        Clock::time_point due;
    };

    bool offerRunLoop_;
    std::vector<Watch> watches_;
    std::vector<Timer> timers_;
};

} // namespace tdl::host
