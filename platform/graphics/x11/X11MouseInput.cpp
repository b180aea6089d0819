/*
 * Each X pointer event arrives at Press, Release or Motion and becomes at most one call on the
 * graphics context. Press starts a gesture only when no button is held, and records that button
 * and its modifiers. It also remembers the press for double-click matching. Release and Motion act
 * only for the held button, and EndHeldGesture closes the gesture without a release event. lastX_
 * and lastY_ keep the last reported position, so a forced end reports where the pointer last was.
 */
#include "platform/graphics/x11/X11MouseInput.h"

#include "platform/graphics/IGraphics.h"

#include <cstdlib>

namespace {
constexpr unsigned kWheelUp = Button4;
constexpr unsigned kWheelDown = Button5;

IMouseMod ModOf(unsigned state, unsigned button)
{
    IMouseMod mod;
    // With button 0 (drag or wheel), the held buttons come from the state mask; for a press or
    // release, only the event's own button counts.
    mod.L = button == Button1 || (button == 0 && (state & Button1Mask));
    mod.R = button == Button3 || (button == 0 && (state & Button3Mask));
    mod.S = state & ShiftMask;
    mod.C = state & ControlMask;
    mod.A = state & Mod1Mask;
    return mod;
}
} // namespace

bool X11MouseInput::IsDoubleClick(const XButtonEvent& event) const
{
    // After a double click clickButton_ is 0, which matches no real button, so a third quick press
    // starts a new single click.
    return clickButton_ == event.button && event.time - clickTime_ <= kDoubleClickMs
        && std::abs(event.x - clickX_) <= kDoubleClickSlopPx
        && std::abs(event.y - clickY_) <= kDoubleClickSlopPx;
}

void X11MouseInput::Press(const XButtonEvent& event)
{
    if (event.button == kWheelUp || event.button == kWheelDown) {
        graphics_.OnMouseWheel(event.x, event.y, ModOf(event.state, 0), event.button == kWheelUp ? 1 : -1);
        return;
    }
    // A second button pressed while one is held is ignored, and so are buttons other than 1 and 3,
    // so each gesture has exactly one button.
    if ((event.button != Button1 && event.button != Button3) || heldButton_ != 0)
        return;
    const IMouseMod mod = ModOf(event.state, event.button);
    lastX_ = event.x;
    lastY_ = event.y;
    if (IsDoubleClick(event)) {
        clickButton_ = 0;
        graphics_.OnMouseDblClick(event.x, event.y, mod);
        return;
    }
    clickButton_ = event.button;
    clickTime_ = event.time;
    clickX_ = event.x;
    clickY_ = event.y;
    heldButton_ = event.button;
    heldMod_ = mod;
    graphics_.OnMouseDown(event.x, event.y, mod);
}

void X11MouseInput::Release(const XButtonEvent& event)
{
    if (event.button != heldButton_)
        return;
    heldButton_ = 0;
    lastX_ = event.x;
    lastY_ = event.y;
    // The state mask still shows the button as down at its release, so both button masks are
    // cleared to report the released button alone.
    graphics_.OnMouseUp(event.x, event.y, ModOf(event.state & ~(Button1Mask | Button3Mask), event.button));
}

void X11MouseInput::Motion(const XMotionEvent& event)
{
    if (heldButton_ == 0 || (event.x == lastX_ && event.y == lastY_))
        return;
    lastX_ = event.x;
    lastY_ = event.y;
    graphics_.OnMouseDrag(event.x, event.y, ModOf(event.state, 0));
}

void X11MouseInput::EndHeldGesture()
{
    if (heldButton_ == 0)
        return;
    heldButton_ = 0;
    graphics_.OnMouseUp(lastX_, lastY_, heldMod_);
}
