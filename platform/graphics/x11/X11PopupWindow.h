// The frame of the editor's pop-up windows (value menu, value prompt): an override-redirect
// window on the root at a given place, painted like the editor (an RGBA surface, our text
// renderer, one image transfer), holding the pointer and keyboard grabs while it is open so
// that a press anywhere else closes it. Editor thread only.
#pragma once

#include "platform/graphics/Surface.h"
#include "platform/graphics/TextRenderer.h"
#include "platform/graphics/x11/X11Image.h"

#include <X11/Xlib.h>

#include <memory>

class X11PopupWindow {
public:
    // What the user did with the pop-up.
    enum class Outcome { Open, Chosen, Dismissed };

    X11PopupWindow(const X11PopupWindow&) = delete;
    X11PopupWindow& operator=(const X11PopupWindow&) = delete;
    // Releases the grabs and destroys the window.
    virtual ~X11PopupWindow();

    Window Id() const { return window_; }
    int Width() const { return surface_.Width(); }
    int Height() const { return surface_.Height(); }

    // Handles one event of this window (all pointer and key events while the grabs hold).
    Outcome Handle(const XEvent& event);

protected:
    // rootRect: where the window goes, in root coordinates; it is moved back onto the screen
    // where it would stick out. Maps the window, paints it and grabs pointer and keyboard.
    X11PopupWindow(Display* display, const IRECT& rootRect);
    // Call at the end of the derived constructor, once the content is set.
    void Show();

    // Paints the whole content on the surface.
    virtual void Paint(Surface& surface, TextRenderer& text) = 0;
    virtual Outcome OnPointer(const XEvent& event) = 0;
    virtual Outcome OnKey(const XKeyEvent& event) = 0;

    void Repaint();
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    static void FillRect(Surface& surface, const IRECT& rect, const IColor& color);

private:
    Display* display_;
    Window window_ = 0;
    GC gc_ = nullptr;
    Surface surface_;
    TextRenderer text_;
    std::unique_ptr<X11Image> image_;
};
