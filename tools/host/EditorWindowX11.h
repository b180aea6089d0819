// A plug-in's editor in a window of the host's own, as a Linux host shows it: a top-level
// X11 window of the view's size on the display DISPLAY names, the view created from the
// controller ("editor"), given a PlugFrame with a run loop and attached to the window by its
// id ("X11EmbedWindowID"). The run loop runs on the thread that uses this object.
#pragma once

#include "platform/vst3/IEditController.h"
#include "platform/vst3/IPlugView.h"
#include "tools/host/InterfacePtr.h"
#include "tools/host/PlugFrame.h"

#include "tools/host/WindowPixels.h"

#include <chrono>
#include <string>

struct _XDisplay;

namespace tdl::host {

class EditorWindow {
public:
    // Throws HostError when there is no display, the plug-in offers no view or not for
    // X11EmbedWindowID, or the view refuses to attach.
    EditorWindow(Steinberg::Vst::IEditController* controller, const std::string& title);
    // Removes the view, releases it and closes the window.
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    PlugFrame& Frame() { return *frame_.get(); }
    Steinberg::IPlugView* View() const { return view_.get(); }
    unsigned long WindowId() const { return window_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Runs the run loop for a while, so the view draws and handles its events.
    void Run(std::chrono::milliseconds duration) { frame_->RunFor(duration); }
    // Runs the run loop until the user closes the window.
    void RunUntilClosed();
    // What the window shows now, including the plug-in's child window.
    WindowPixels Capture() const;

private:
    void Close();

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    unsigned long deleteAtom_ = 0;
    int width_ = 0, height_ = 0;
    IPtr<PlugFrame> frame_;
    IPtr<Steinberg::IPlugView> view_;
    bool attached_ = false;
};

// Reads the pixels of a window on a display (the window must be mapped and on the screen).
WindowPixels CaptureWindow(_XDisplay* display, unsigned long window);

} // namespace tdl::host
