/*
 * Implements the frame a Linux editor view is given, along with its small run loop. Views register
 * descriptors and timers through the IRunLoop methods, and each registration holds a reference to
 * its handler until it is unregistered or the frame is destroyed. RunOnce polls the watched
 * descriptors for no longer than the nearest timer's due time, then calls the ready event handlers
 * and the due timers. RunFor and RunUntil repeat RunOnce on the calling thread. Because handlers
 * may unregister during a callback, each call is first checked against the current lists.
 */
#include "tools/host/PlugFrame.h"

#include "platform/vst3/Tuid.h"

#include <poll.h>

#include <algorithm>

namespace tdl::host {

using namespace Steinberg;
using namespace Steinberg::Linux;

namespace {
// The registration of a handler in a list of watches or timers, or the list's end.
template <class Registration, class Handler> auto Find(std::vector<Registration>& list, Handler* handler)
{
    // Matches by pointer identity, so a handler is found whatever descriptor or interval it was
    // registered with.
    return std::find_if(
        list.begin(), list.end(), [&](const Registration& r) { return r.handler == handler; });
}

// Drops a handler's registration and the reference it held.
template <class Registration, class Handler>
tresult Unregister(std::vector<Registration>& list, Handler* handler)
{
    const auto it = Find(list, handler);
    if (it == list.end())
        return kInvalidArgument;
    // The registration is the only record of the reference taken when registering, so it is
    // released before the entry is erased.
    it->handler->release();
    list.erase(it);
    return kResultOk;
}
} // namespace

PlugFrame* PlugFrame::Create(bool offerRunLoop)
{
    return new PlugFrame(offerRunLoop);
}

PlugFrame::~PlugFrame()
{
    // Balances the addRef of every registration still standing, so handlers that were never
    // unregistered are not leaked.
    for (const Watch& watch : watches_)
        watch.handler->release();
    for (const Timer& timer : timers_)
        timer.handler->release();
}

tresult PLUGIN_API PlugFrame::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    void* found = nullptr;
    // IRunLoop is handed out only when offerRunLoop_ is set; on a frame created with false, a view
    // asking for it gets kNoInterface.
    if (TuidEquals(iid, FUnknown::iid) || TuidEquals(iid, IPlugFrame::iid))
        found = static_cast<IPlugFrame*>(this);
    else if (offerRunLoop_ && TuidEquals(iid, IRunLoop::iid))
        found = static_cast<IRunLoop*>(this);
    *obj = found;
    if (found == nullptr)
        return kNoInterface;
    addRef();
    return kResultOk;
}

tresult PLUGIN_API PlugFrame::resizeView(IPlugView*, ViewRect*)
{
    return kResultFalse;
}

tresult PLUGIN_API PlugFrame::registerEventHandler(IEventHandler* handler, FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return kInvalidArgument;
    // A second registration of the same handler is refused, even with another descriptor, and the
    // first registration stays.
    if (Find(watches_, handler) != watches_.end())
        return kResultFalse;
    handler->addRef();
    watches_.push_back({ handler, fd });
    return kResultOk;
}

tresult PLUGIN_API PlugFrame::unregisterEventHandler(IEventHandler* handler)
{
    return Unregister(watches_, handler);
}

tresult PLUGIN_API PlugFrame::registerTimer(ITimerHandler* handler, TimerInterval milliseconds)
{
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;
    if (Find(timers_, handler) != timers_.end())
        return kResultFalse;
    handler->addRef();
    // The first due time is one interval from now, so a new timer never fires in the round it was
    // registered.
    timers_.push_back({ handler, milliseconds, Clock::now() + std::chrono::milliseconds(milliseconds) });
    return kResultOk;
}

tresult PLUGIN_API PlugFrame::unregisterTimer(ITimerHandler* handler)
{
    return Unregister(timers_, handler);
}

TimerInterval PlugFrame::FirstTimerInterval() const
{
    return timers_.empty() ? 0 : timers_.front().intervalMs;
}

void PlugFrame::RunOnce(int maxWaitMs)
{
    auto now = Clock::now();
    // A negative wait becomes 0, because poll would take -1 as waiting forever.
    int waitMs = std::max(maxWaitMs, 0);
    for (const Timer& timer : timers_) {
        // Rounded up: a wait rounded down to 0 would spin through the timer's last millisecond.
        const auto untilDue = std::chrono::ceil<std::chrono::milliseconds>(timer.due - now).count();
        // Example: with maxWaitMs 100 and a timer due in 2.3 ms, the ceiling gives 3, so poll
        // waits 3 ms; an overdue timer gives 0 and poll returns at once.
        waitMs = std::min(waitMs, static_cast<int>(std::max<long long>(untilDue, 0)));
    }
    std::vector<pollfd> fds;
    for (const Watch& watch : watches_)
        fds.push_back({ watch.fd, POLLIN, 0 });
    // With no watches, poll gets an empty array and only sleeps; its result is ignored, and
    // readiness is read from revents.
    poll(fds.data(), fds.size(), waitMs);

    // A handler may unregister itself or another one while it runs: each call is made only
    // for a registration that still stands.
    for (const pollfd& ready : fds) {
        if (!(ready.revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        // The lookup is by descriptor in the live list, since earlier callbacks in this loop may
        // have changed watches_.
        const auto it = std::find_if(
            watches_.begin(), watches_.end(), [&](const Watch& w) { return w.fd == ready.fd; });
        if (it != watches_.end())
            it->handler->onFDIsSet(ready.fd);
    }
    // Time is read again so that timers falling due during the wait or the event callbacks fire in
    // this round.
    now = Clock::now();
    std::vector<ITimerHandler*> due;
    for (Timer& timer : timers_) {
        if (timer.due <= now) {
            due.push_back(timer.handler);
            // The next due time counts from now, not from the old due time, so a late round delays
            // later ticks instead of firing a burst to catch up.
            timer.due = now + std::chrono::milliseconds(timer.intervalMs);
        }
    }
    // Due handlers are gathered first, because a callback that registers or unregisters timers
    // would disturb iteration over timers_.
    for (ITimerHandler* handler : due) {
        if (Find(timers_, handler) != timers_.end())
            handler->onTimer();
    }
}

void PlugFrame::RunFor(std::chrono::milliseconds duration)
{
    const auto end = Clock::now() + duration;
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        RunOnce(static_cast<int>(std::max<long long>(left, 0)));
    }
}

bool PlugFrame::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    // done() is also checked before the first round; each RunOnce(10) waits at most 10 ms, so the
    // timeout can be overrun by about that much.
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        RunOnce(10);
    }
    return true;
}

} // namespace tdl::host
