// What the X11 editor window tests share: an Xvfb server of their own (the display picked by
// the server itself), synthetic input through XTEST and a count of X errors; the plug-in made
// in this process comes from EditorPlugin.h.
#pragma once

#include "tests/vst3_editor/EditorPlugin.h"
#include "tools/host/EditorWindow.h"
#include "xvfb_server.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

namespace editor_test {

using tdl::test::XvfbServer;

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

// Runs the window's run loop until done() holds or five seconds pass; done()'s value.
bool RunUntil(tdl::host::EditorWindow& window, const std::function<bool()>& done);

} // namespace editor_test
