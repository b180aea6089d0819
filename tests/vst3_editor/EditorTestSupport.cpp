/*
 * Provides the test's own X connection and the helpers built on it. A process-wide error handler
 * counts X errors; StartCountingXErrors resets that count and installs the handler, and
 * XErrorCount reads it. XInput sends pointer and key events through XTEST and calls XSync after
 * each one. It also lists viewable pop-ups, probes whether both grabs are free, and runs an
 * editor's loop with a five-second limit.
 */
#include "tests/vst3_editor/EditorTestSupport.h"

#include <X11/Xlib.h>

#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace editor_test {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
constexpr auto kRunTimeout = std::chrono::seconds(5);

std::atomic<int> gXErrors { 0 };

// Returning normally replaces Xlib's default handler, which would end the process on the first
// error.
int CountXError(Display*, XErrorEvent*)
{
    ++gXErrors;
    return 0;
}
} // namespace

void StartCountingXErrors()
{
    // The count restarts, so each test sees only the errors raised after its server started.
    gXErrors = 0;
    XSetErrorHandler(CountXError);
}

int XErrorCount()
{
    return gXErrors.load();
}

XInput::XInput()
    : display_(XOpenDisplay(nullptr))
{
    int event = 0, error = 0, major = 0, minor = 0;
    // xtest_ stays false when no display could be opened.
    xtest_ = display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

XInput::~XInput()
{
    if (display_)
        XCloseDisplay(display_);
}

void XInput::MoveTo(int x, int y)
{
    // Screen -1 means the pointer's current screen; the XSync makes the server handle the event
    // before the caller goes on.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

void XInput::Button(unsigned button, bool down)
{
    XTestFakeButtonEvent(display_, button, down, CurrentTime);
    XSync(display_, False);
}

void XInput::Click(int x, int y, unsigned button)
{
    MoveTo(x, y);
    Button(button, true);
    Button(button, false);
}

void XInput::Key(unsigned long keysym, bool down)
{
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), down, CurrentTime);
    XSync(display_, False);
}

void XInput::Tap(unsigned long keysym)
{
    Key(keysym, true);
    Key(keysym, false);
}

void XInput::Type(const std::string& text)
{
    // Latin-1 keysyms are the characters' codes.
    for (char c : text)
        Tap(static_cast<unsigned char>(c));
}

void XInput::ToRoot(unsigned long window, int x, int y, int* rootX, int* rootY) const
{
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, rootX, rootY, &child);
}

std::vector<unsigned long> XInput::PopupWindows() const
{
    std::vector<unsigned long> popups;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return popups;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes {};
        // Only mapped override-redirect children of the root count, so a pop-up that was unmapped
        // but not destroyed is left out.
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.override_redirect
            && attributes.map_state == IsViewable)
            popups.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return popups;
}

bool XInput::CanGrab()
{
    const Window root = DefaultRootWindow(display_);
    // Both grabs are attempted and then released right away; either one fails while another client
    // holds it.
    const bool pointer = XGrabPointer(display_, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                             None, None, CurrentTime)
        == GrabSuccess;
    const bool keyboard
        = XGrabKeyboard(display_, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    XUngrabPointer(display_, CurrentTime);
    XUngrabKeyboard(display_, CurrentTime);
    XSync(display_, False);
    return pointer && keyboard;
}

bool RunUntil(tdl::host::EditorWindow& window, const std::function<bool()>& done)
{
    return window.Frame().RunUntil(done, kRunTimeout);
}

} // namespace editor_test
