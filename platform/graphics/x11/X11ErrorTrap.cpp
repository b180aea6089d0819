#include "platform/graphics/x11/X11ErrorTrap.h"

#include <atomic>

namespace {
// Set by the handler while a trap is active. Traps do not nest across threads: each runs on
// the thread of its connection, and X errors are reported on the thread that waits for them.
std::atomic<bool> gFailed { false };

int RecordError(Display*, XErrorEvent*)
{
    gFailed.store(true);
    return 0;
}
} // namespace

X11ErrorTrap::X11ErrorTrap(Display* display)
    : display_(display)
{
    XSync(display_, False);
    gFailed.store(false);
    previous_ = XSetErrorHandler(RecordError);
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(display_, False);
    XSetErrorHandler(previous_);
}

bool X11ErrorTrap::Failed()
{
    XSync(display_, False);
    return gFailed.load();
}
