// The Windows window layer of a graphics context: a child window of the context's size inside
// a host's parent window (an HWND), painted from the context's surface with GDI (only the
// repainted rectangles on every tick, the invalidated area on WM_PAINT). A window timer at the
// context's frame rate (40 ms at 25 frames per second) draws the dirty controls; mouse
// messages become the context's mouse calls; the context's value menu shows as a Win32
// pop-up menu and its value prompt as an edit control. Drawing, hit testing and the controls
// stay in IGraphics. While the window is not visible (it or an ancestor hidden) nothing is
// drawn, and an open value menu or prompt closes as Escape would; when it shows again, what
// changed meanwhile is drawn in one pass.
//
// Threads: every call, and so every window message, on the thread that opened the window (the
// host's user-interface thread). The plug-in side only stores values and dirty marks in the
// controls, from any thread.
#pragma once

#include "platform/graphics/DirtyRegion.h"

#include <memory>
#include <string>

struct HWND__;
class IGraphics;

class IGraphicsWin {
public:
    explicit IGraphicsWin(IGraphics& graphics);
    // Closes the window if it is open.
    ~IGraphicsWin();
    IGraphicsWin(const IGraphicsWin&) = delete;
    IGraphicsWin& operator=(const IGraphicsWin&) = delete;

    // Creates the window in parent, starts the redraw timer and shows every control as it
    // stands now. False, with the reason in *error, when parent is no window or the window
    // cannot be made; nothing is left open then.
    bool Open(HWND__* parent, std::string* error = nullptr);
    // Closes the value menu or prompt (dropping the context's pending one), stops the timer,
    // destroys the window and frees every GDI object. Nothing happens when closed.
    void Close();
    bool IsOpen() const;

    // The editor window, and the value prompt's edit control while it is open; null for none.
    HWND__* Window() const;
    HWND__* PromptField() const;
    // True once a tick found the window not visible, until it shows again.
    bool IsHidden() const;
    // The rectangles the last redraw tick painted; empty when it painted nothing.
    DirtyRegion LastShown() const;

private:
    struct Impl;
    IGraphics& graphics_;
    std::unique_ptr<Impl> impl_;
};
