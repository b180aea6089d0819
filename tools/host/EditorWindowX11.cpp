/*
 * Shows a plug-in's editor view in a top-level X11 window on a display connection of its own, and
 * reads back that window's pixels. The constructor opens the display, creates and maps a
 * fixed-size window, waits for the map, and then hands the view the frame and the window id. Close
 * undoes these steps in reverse, from the destructor or a failed attach. RunUntilClosed alternates
 * the frame's run loop with draining this connection's events.
 */
#include "tools/host/EditorWindowX11.h"

#include "tools/host/HostError.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

namespace tdl::host {

using namespace Steinberg;

namespace {
// How long the constructor waits for the server to report the new window mapped; after that the
// view is attached regardless.
constexpr auto kMapTimeout = std::chrono::seconds(5);

// An 8-bit channel value from a pixel through its mask.
std::uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    // A channel with no bits in the image's format gives 0 rather than dividing by zero.
    if (mask == 0)
        return 0;
    // Scales the masked field from 0..max to 0..255, rounding to nearest: a 5-bit mask 0xF800 has
    // shift 11 and max 31, so a field of 16 gives (16*255+15)/31 = 132 and 31 gives 255, while an
    // 8-bit mask returns the field unchanged.
    const int shift = std::countr_zero(mask);
    const unsigned long max = mask >> shift;
    return static_cast<std::uint8_t>((((pixel & mask) >> shift) * 255 + max / 2) / max);
}
} // namespace

// Reads the whole window as one image in the window's own pixel format and converts each pixel to
// RGBA through the image's masks, alpha always 255. Throws HostError when the window is gone or
// its image cannot be read.
WindowPixels CaptureWindow(Display* display, unsigned long window)
{
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display, window, &attributes))
        throw HostError("the window to capture does not exist");
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        throw HostError("the window's pixels cannot be read");
    WindowPixels pixels;
    pixels.width = attributes.width;
    pixels.height = attributes.height;
    // Rows run top to bottom, four bytes per pixel, with no padding between rows.
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    std::uint8_t* out = pixels.rgba.data();
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x, out += 4) {
            const unsigned long pixel = XGetPixel(image, x, y);
            out[0] = Channel(pixel, image->red_mask);
            out[1] = Channel(pixel, image->green_mask);
            out[2] = Channel(pixel, image->blue_mask);
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    return pixels;
}

EditorWindow::EditorWindow(Vst::IEditController* controller, const std::string& title)
    : frame_(IPtr<PlugFrame>::Adopt(PlugFrame::Create()))
{
    if (controller == nullptr)
        throw HostError("the plug-in has no edit controller, so no editor");
    // Adopted: the view's reference becomes the one that Close releases.
    view_ = IPtr<IPlugView>::Adopt(controller->createView(Vst::ViewType::kEditor));
    if (!view_)
        throw HostError("the plug-in offers no editor view");
    if (view_->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
        throw HostError("the plug-in's view does not support X11EmbedWindowID");
    ViewRect size {};
    Check(view_->getSize(&size), "IPlugView::getSize");
    // The size comes from the view's rect, e.g. left 0 and right 400 give 400; an empty or
    // inverted rect is refused before any X resources exist.
    width_ = size.right - size.left;
    height_ = size.bottom - size.top;
    if (width_ <= 0 || height_ <= 0)
        throw HostError("the plug-in's view has no size");

    display_ = XOpenDisplay(nullptr);
    if (!display_)
        throw HostError("cannot connect to the X display: DISPLAY must name a running X server");
    const int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(width_),
        static_cast<unsigned>(height_), 0, BlackPixel(display_, screen), BlackPixel(display_, screen));
    XStoreName(display_, window_, title.c_str());
    // With WM_DELETE_WINDOW registered, closing the window sends a ClientMessage carrying this
    // atom, which RunUntilClosed watches for.
    Atom deleteAtom = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display_, window_, &deleteAtom, 1);
    deleteAtom_ = deleteAtom;
    // A fixed size: the view cannot be resized.
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width_;
    hints->min_height = hints->max_height = height_;
    XSetWMNormalHints(display_, window_, hints);
    XFree(hints);
    // StructureNotify is selected so that MapNotify, awaited below, and DestroyNotify, watched in
    // RunUntilClosed, are delivered for this window.
    XSelectInput(display_, window_, StructureNotifyMask);
    XMapWindow(display_, window_);
    const auto deadline = std::chrono::steady_clock::now() + kMapTimeout;
    // Polls the queue without blocking until MapNotify arrives or kMapTimeout passes; a window
    // that never maps still gets the view.
    for (XEvent event; std::chrono::steady_clock::now() < deadline;) {
        if (XCheckTypedWindowEvent(display_, window_, MapNotify, &event))
            break;
    }
    // XSync sends every queued request and waits for the server, so the window exists there before
    // its id reaches the plug-in.
    XSync(display_, False);

    // The frame is set before attached so that the view can already reach it while attaching.
    view_->setFrame(frame_.get());
    // The X window id is passed as the pointer's value, not as the address of anything.
    const tresult attached = view_->attached(
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(window_)), kPlatformTypeX11EmbedWindowID);
    if (attached != kResultOk) {
        // The constructor throws, so the destructor will not run; Close here removes nothing,
        // since attached_ is false, but it clears the frame, releases the view and destroys the
        // window.
        Close();
        throw HostError("the plug-in's view refused to attach: " + ResultText(attached));
    }
    attached_ = true;
}

EditorWindow::~EditorWindow()
{
    Close();
}

void EditorWindow::Close()
{
    // Sends removed only to a view that accepted attached, and clears the frame before dropping
    // view_'s reference; because view_ and display_ end up null, a second call does nothing.
    if (view_) {
        if (attached_)
            view_->removed();
        attached_ = false;
        view_->setFrame(nullptr);
        view_.reset();
    }
    if (display_) {
        // The window is destroyed before its display connection closes.
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

void EditorWindow::RunUntilClosed()
{
    // Each round runs the frame's loop once, then takes every event already queued on this
    // connection without blocking.
    for (;;) {
        frame_->RunOnce(20);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            // A ClientMessage carrying the WM_DELETE_WINDOW atom is the user closing the window;
            // the window itself is left for Close to destroy.
            if (event.type == ClientMessage
                && static_cast<unsigned long>(event.xclient.data.l[0]) == deleteAtom_)
                return;
            if (event.type == DestroyNotify)
                return;
        }
    }
}

WindowPixels EditorWindow::Capture() const
{
    // Reads through the same connection, so it needs the window still open: after Close, display_
    // is null.
    return CaptureWindow(display_, window_);
}

} // namespace tdl::host
