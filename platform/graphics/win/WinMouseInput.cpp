/*
 * Turns a window's mouse messages into the graphics context's mouse calls. Handle dispatches each
 * message. Press starts a gesture by capturing the mouse and remembering the button, position and
 * modifiers. Move reports drags only while that button is held, and Release or EndHeldGesture ends
 * the gesture with one OnMouseUp. Only one button is held at a time, and wheel deltas are summed
 * so that partial notches add up to whole steps.
 */
#include "platform/graphics/win/WinMouseInput.h"

#include "platform/graphics/IGraphics.h"

namespace {
// Client coordinates of a mouse message: signed, since a captured drag may leave the window.
int XOf(LPARAM lParam)
{
    // The cast to short keeps negative positions, so 0xFFF6 becomes -10 rather than 65526.
    return static_cast<short>(LOWORD(lParam));
}
int YOf(LPARAM lParam)
{
    return static_cast<short>(HIWORD(lParam));
}

IMouseMod ModOf(WPARAM keys, bool left, bool right)
{
    IMouseMod mod;
    mod.L = left;
    mod.R = right;
    mod.S = (keys & MK_SHIFT) != 0;
    mod.C = (keys & MK_CONTROL) != 0;
    // Alt is not among a mouse message's key flags, so it is read from the keyboard state; a
    // negative value means the key is down.
    mod.A = GetKeyState(VK_MENU) < 0;
    return mod;
}
} // namespace

// True for every message it consumes, so the caller skips default processing.
bool WinMouseInput::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Press(window, Button::Left, XOf(lParam), YOf(lParam), wParam, message == WM_LBUTTONDBLCLK);
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        Press(window, Button::Right, XOf(lParam), YOf(lParam), wParam, message == WM_RBUTTONDBLCLK);
        return true;
    case WM_LBUTTONUP:
        Release(Button::Left, XOf(lParam), YOf(lParam), wParam);
        return true;
    case WM_RBUTTONUP:
        Release(Button::Right, XOf(lParam), YOf(lParam), wParam);
        return true;
    case WM_MOUSEMOVE:
        Move(XOf(lParam), YOf(lParam), wParam);
        return true;
    case WM_MOUSEWHEEL:
        Wheel(window, GET_WHEEL_DELTA_WPARAM(wParam), lParam, GET_KEYSTATE_WPARAM(wParam));
        return true;
    case WM_CAPTURECHANGED:
        // Another window took the mouse in the middle of a drag.
        if (reinterpret_cast<HWND>(lParam) != window)
            EndHeldGesture();
        return true;
    default:
        return false;
    }
}

void WinMouseInput::Press(HWND window, Button button, int x, int y, WPARAM keys, bool doubleClick)
{
    // A press of the other button while one is held is ignored, so a gesture never switches
    // buttons.
    if (heldButton_ != Button::None)
        return;
    // The wheel's messages go to the window with the keyboard focus.
    SetFocus(window);
    const IMouseMod mod = ModOf(keys, button == Button::Left, button == Button::Right);
    lastX_ = x;
    lastY_ = y;
    // A double click is reported on its own and starts no gesture, so no capture is taken and no
    // OnMouseUp follows it.
    if (doubleClick) {
        graphics_.OnMouseDblClick(x, y, mod);
        return;
    }
    heldButton_ = button;
    heldMod_ = mod;
    window_ = window;
    SetCapture(window);
    graphics_.OnMouseDown(x, y, mod);
}

void WinMouseInput::Release(Button button, int x, int y, WPARAM keys)
{
    // Releasing a button other than the held one is ignored.
    if (button != heldButton_)
        return;
    // Cleared first: releasing the capture sends WM_CAPTURECHANGED, which must find no gesture.
    heldButton_ = Button::None;
    if (GetCapture() == window_)
        ReleaseCapture();
    lastX_ = x;
    lastY_ = y;
    graphics_.OnMouseUp(x, y, ModOf(keys, button == Button::Left, button == Button::Right));
}

void WinMouseInput::Move(int x, int y, WPARAM keys)
{
    // Repeated moves to the same position are skipped, so controls see only real drags.
    if (heldButton_ == Button::None || (x == lastX_ && y == lastY_))
        return;
    lastX_ = x;
    lastY_ = y;
    graphics_.OnMouseDrag(x, y, ModOf(keys, (keys & MK_LBUTTON) != 0, (keys & MK_RBUTTON) != 0));
}

void WinMouseInput::Wheel(HWND window, int delta, LPARAM screenPoint, WPARAM keys)
{
    POINT point { XOf(screenPoint), YOf(screenPoint) }; // screen coordinates for the wheel
    ScreenToClient(window, &point);
    const IMouseMod mod = ModOf(keys, (keys & MK_LBUTTON) != 0, (keys & MK_RBUTTON) != 0);
    // Worked example: deltas of 60 then 60 give no step, then one step up with 0 left over; a
    // single 180 gives one step with 60 kept for the next message.
    wheelRest_ += delta;
    for (; wheelRest_ >= WHEEL_DELTA; wheelRest_ -= WHEEL_DELTA)
        graphics_.OnMouseWheel(point.x, point.y, mod, 1);
    for (; wheelRest_ <= -WHEEL_DELTA; wheelRest_ += WHEEL_DELTA)
        graphics_.OnMouseWheel(point.x, point.y, mod, -1);
}

void WinMouseInput::EndHeldGesture()
{
    if (heldButton_ == Button::None)
        return;
    heldButton_ = Button::None;
    if (GetCapture() == window_)
        ReleaseCapture();
    // Ends at the last known position with the modifiers of the press, so the control always gets
    // an up for its down.
    graphics_.OnMouseUp(lastX_, lastY_, heldMod_);
}
