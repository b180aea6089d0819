// A plug-in's editor in a window of the host's own, as a Windows host shows it: a top-level
// Win32 window whose client area has the view's size, the view created from the controller
// ("editor"), given a frame and attached to the window by its handle ("HWND"). The view's
// messages, its 40 ms timer among them, are dispatched by the thread that uses this object,
// while it runs Run, RunUntil or RunUntilClosed.
#pragma once

#include "platform/vst3/IEditController.h"
#include "platform/vst3/IPlugView.h"
#include "tools/host/InterfacePtr.h"
#include "tools/host/WindowPixels.h"

#include <chrono>
#include <functional>
#include <string>

struct HWND__;

namespace tdl::host {

class EditorWindow {
public:
    // Throws HostError when the plug-in offers no view or not for HWND, the window cannot be
    // made, or the view refuses to attach.
    EditorWindow(Steinberg::Vst::IEditController* controller, const std::string& title);
    // Removes the view, releases it and destroys the window.
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    Steinberg::IPlugView* View() const { return view_.get(); }
    HWND__* Window() const { return window_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Dispatches the thread's messages for a while, so the view draws and takes its input.
    void Run(std::chrono::milliseconds duration);
    // Dispatches until done() holds (checked after every batch of messages) or the time is
    // up; done()'s value.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Dispatches until the user closes the window.
    void RunUntilClosed();
    // What the window's client area shows now, including the plug-in's child window.
    WindowPixels Capture() const;

private:
    void Close();

    HWND__* window_ = nullptr;
    int width_ = 0, height_ = 0;
    IPtr<Steinberg::IPlugFrame> frame_;
    IPtr<Steinberg::IPlugView> view_;
    bool attached_ = false;
    bool closeAsked_ = false;
};

// Reads what a window shows on the screen: its client area as drawn, child windows included.
WindowPixels CaptureWindow(HWND__* window);

} // namespace tdl::host
