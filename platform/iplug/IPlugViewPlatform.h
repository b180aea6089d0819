// The platform half of the VST3 editor view: what differs between a Linux and a Windows
// editor window, behind one small interface. IPlugVST3View (shared) answers the host's view
// calls; the platform object makes the window inside the host's parent, keeps its redraw
// timer running and takes it all down again.
//
// Exactly one implementation is built, chosen in this folder's CMakeLists.txt:
// - Linux: IPlugVST3ViewX11.cpp, platform type "X11EmbedWindowID"; the parent is an X11
//   window id; the 40 ms timer and the X connection's events come from the host's
//   Linux::IRunLoop, found on the IPlugFrame or else on the host context.
// - Windows: IPlugVST3ViewWin.cpp, platform type "HWND"; the parent is the host's HWND; a
//   child window drawn with GDI, redrawn by a 40 ms window timer of its own (SetTimer).
// - Elsewhere: IPlugVST3ViewNone.cpp, which makes no platform object, so createView gives the
//   host no view.
//
// Threads: every call comes from the host's user-interface thread.
#pragma once

#include "platform/vst3/FUnknown.h"

#include <memory>

class IGraphicsLink;

class IPlugViewPlatform {
public:
    virtual ~IPlugViewPlatform() = default;

    // The one platform type the view accepts in isPlatformTypeSupported and attached.
    virtual const char* PlatformType() const = 0;
    // The editor's fixed size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Opens the editor window inside parent (the host's window handle of PlatformType()) and
    // starts its redraw timer. frame is the host's IPlugFrame as last set (may be null),
    // hostContext the context the host passed to initialize (may be null). False when the
    // window cannot be made or cannot be kept drawn (a Linux host without a run loop);
    // nothing is left open then.
    virtual bool Open(void* parent, Steinberg::FUnknown* frame, Steinberg::FUnknown* hostContext) = 0;
    // Stops the timer, closes the window and any pop-up and frees all the window's
    // resources. Nothing happens when not open.
    virtual void Close() = 0;
};

// The platform object for an editor, or null where this build has no window layer (or the
// editor is not one this layer can show).
std::unique_ptr<IPlugViewPlatform> MakeViewPlatform(IGraphicsLink& editor);
