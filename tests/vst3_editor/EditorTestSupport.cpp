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
constexpr int kServerStartTimeoutMs = 15000;
constexpr auto kRunTimeout = std::chrono::seconds(5);

bool InPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate
            = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

std::atomic<int> gXErrors { 0 };

int CountXError(Display*, XErrorEvent*)
{
    ++gXErrors;
    return 0;
}
} // namespace

XvfbServer::XvfbServer(bool withSharedMemory)
{
    if (!InPath("Xvfb")) {
        problem_ = "Xvfb is not installed";
        return;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        problem_ = "no pipe for the display number";
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The server writes its display number to this descriptor once it is ready.
        const int displayFd = dup(fds[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const std::string fdText = std::to_string(displayFd);
        std::vector<const char*> args { "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x800x24",
            "-nolisten", "tcp" };
        if (!withSharedMemory) {
            args.push_back("-extension");
            args.push_back("MIT-SHM");
        }
        args.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(args.data()));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        problem_ = "fork failed";
        return;
    }
    pid_ = pid;
    std::string number;
    pollfd ready { fds[0], POLLIN, 0 };
    char c = 0;
    while (poll(&ready, 1, kServerStartTimeoutMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        problem_ = "Xvfb did not report a display";
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

XvfbServer::~XvfbServer()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

void StartCountingXErrors()
{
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
    xtest_ = display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
}

XInput::~XInput()
{
    if (display_)
        XCloseDisplay(display_);
}

void XInput::MoveTo(int x, int y)
{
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
