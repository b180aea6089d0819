// Catches the X errors that one stretch of calls on a connection causes, instead of letting
// Xlib's default handler end the process: for requests the server may refuse (a shared-memory
// segment it cannot reach, a grab another client holds). The handler is process-wide, so the
// trap puts the previous one back when it ends; use it on the connection's own thread.
#pragma once

#include <X11/Xlib.h>

class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to answer every request sent so far; true when one of them (since
    // the trap began) failed.
    bool Failed();

private:
    Display* display_;
    XErrorHandler previous_;
};
