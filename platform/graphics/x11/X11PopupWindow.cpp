/*
 * A pop-up's window is created by the constructor; the derived constructor then calls Show, which
 * maps, paints and grabs. Handle routes each event to a repaint or to the derived OnPointer or
 * OnKey, whose outcome tells the owner whether to keep the pop-up. Painting always goes through
 * the RGBA surface and one transfer of the whole window. The destructor undoes these steps in
 * reverse: grabs, image, GC, window.
 */
#include "platform/graphics/x11/X11PopupWindow.h"

#include <algorithm>

namespace {
// The rectangle moved (not resized) so that it lies on a screen of the given size.
IRECT OnScreen(const IRECT& r, int screenW, int screenH)
{
    // Example: a 200-wide rectangle at L=1800 on a 1920-wide screen moves to x=1720; a rectangle
    // wider than the screen ends at 0.
    const int x = std::max(0, std::min(r.L, screenW - r.W()));
    const int y = std::max(0, std::min(r.T, screenH - r.H()));
    return r.MovedTo(x, y);
}
} // namespace

X11PopupWindow::X11PopupWindow(Display* display, const IRECT& rootRect)
    : display_(display)
    , surface_(std::max(rootRect.W(), 1), std::max(rootRect.H(), 1))
{
    const int screen = DefaultScreen(display_);
    const IRECT place = OnScreen(rootRect, DisplayWidth(display_, screen), DisplayHeight(display_, screen));
    XSetWindowAttributes attributes {};
    // Override-redirect keeps the window manager from placing or decorating the pop-up.
    attributes.override_redirect = True;
    attributes.event_mask
        = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
    // With no background, the server does not clear exposed areas; every pixel comes from Repaint.
    attributes.background_pixmap = None;
    window_ = XCreateWindow(display_, RootWindow(display_, screen), place.L, place.T,
        static_cast<unsigned>(surface_.Width()), static_cast<unsigned>(surface_.Height()), 0, CopyFromParent,
        InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask | CWBackPixmap, &attributes);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    image_ = std::make_unique<X11Image>(display_, DefaultVisual(display_, screen),
        DefaultDepth(display_, screen), surface_.Width(), surface_.Height());
}

X11PopupWindow::~X11PopupWindow()
{
    XUngrabKeyboard(display_, CurrentTime);
    XUngrabPointer(display_, CurrentTime);
    // The image is freed before the GC and window it was put into.
    image_.reset();
    XFreeGC(display_, gc_);
    XDestroyWindow(display_, window_);
    XFlush(display_);
}

void X11PopupWindow::Show()
{
    XMapRaised(display_, window_);
    // A grab needs the window viewable: wait until the server has mapped it.
    XSync(display_, False);
    Repaint();
    XGrabPointer(display_, window_, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
        GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XGrabKeyboard(display_, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XFlush(display_);
}

void X11PopupWindow::Repaint()
{
    // The clip is reset before and after Paint, so a clip that Paint leaves narrowed is not
    // carried into later painting.
    surface_.SetClip(IRECT(0, 0, Width(), Height()));
    Paint(surface_, text_);
    surface_.SetClip(IRECT(0, 0, Width(), Height()));
    image_->Put(
        window_, gc_, surface_.Pixels(), surface_.StrideBytes(), DirtyRegion(IRECT(0, 0, Width(), Height())));
}

void X11PopupWindow::FillRect(Surface& surface, const IRECT& rect, const IColor& color)
{
    const IRECT previous = surface.Clip();
    // Fill paints the clip area, so a rectangle is drawn by narrowing the clip to it; the caller's
    // clip is restored afterwards.
    surface.SetClip(rect.Intersection(previous));
    if (!surface.Clip().Empty())
        surface.Fill(color);
    surface.SetClip(previous);
}

X11PopupWindow::Outcome X11PopupWindow::Handle(const XEvent& event)
{
    switch (event.type) {
    case Expose:
        // Only the last Expose of a series repaints, since every repaint covers the whole window.
        if (event.xexpose.count == 0)
            Repaint();
        return Outcome::Open;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
        return OnPointer(event);
    case KeyPress:
        return OnKey(event.xkey);
    default:
        return Outcome::Open;
    }
}
