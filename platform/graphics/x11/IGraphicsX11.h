// The Linux window layer of a graphics context: an X11 child window of the context's size
// inside a host's parent window, on a connection of its own. It only shows the context's
// surface (the repainted rectangles on every tick, the exposed area on demand), turns pointer
// events into the context's mouse calls, and shows the context's value menu and value prompt
// as pop-up windows. Drawing, hit testing and the controls stay in IGraphics.
//
// While the window is hidden (it or an ancestor unmapped, or it fully obscured) nothing is
// drawn or sent, and an open pop-up closes as Escape would; when it shows again, what changed
// meanwhile is drawn in one pass.
//
// Threads: every call, and so every X call, on one thread: the thread that drives the timer
// and the connection's events (a host's run loop). The plug-in side only stores values and
// dirty marks in the controls, from any thread.
#pragma once

#include "platform/graphics/DirtyRegion.h"

#include <memory>
#include <string>

class IGraphics;

class IGraphicsX11 {
public:
    explicit IGraphicsX11(IGraphics& graphics);
    // Closes the window if it is open.
    ~IGraphicsX11();
    IGraphicsX11(const IGraphicsX11&) = delete;
    IGraphicsX11& operator=(const IGraphicsX11&) = delete;

    // Connects to the display named by DISPLAY, creates the window in parentWindow (an X
    // window id of that display), maps it and shows every control as it stands now. False,
    // with the reason in *error, when the display or the parent cannot be reached; nothing is
    // left open then.
    bool Open(unsigned long parentWindow, std::string* error = nullptr);
    // Closes an open pop-up (dropping the context's pending menu or prompt), destroys the
    // windows and frees every X resource and the connection. Nothing happens when closed.
    void Close();
    bool IsOpen() const;

    // The connection's file descriptor, for the run loop to watch; -1 when closed.
    int ConnectionFd() const;
    // The editor window, and the pop-up window open now; 0 for none.
    unsigned long WindowId() const;
    unsigned long PopupWindowId() const;
    // True when the window receives its pixels through MIT-SHM.
    bool UsesSharedMemory() const;
    // True while the window is hidden (see above).
    bool IsHidden() const;
    // The rectangles the last redraw tick sent to the window; empty when it sent nothing.
    DirtyRegion LastSent() const;

    // The redraw tick: repaints the controls marked dirty and shows the repainted area, and
    // opens or closes a pop-up to match the context's pending menu or prompt. Does nothing
    // else while the window is hidden.
    void OnTimer();
    // The connection's descriptor is readable: handles every event that has arrived.
    void OnConnectionReadable();

private:
    struct Impl;
    IGraphics& graphics_;
    std::unique_ptr<Impl> impl_;
};
