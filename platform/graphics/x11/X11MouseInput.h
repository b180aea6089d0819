// Turns the X pointer events of the editor window into the graphics context's mouse calls:
// buttons 1 and 3 press, drag and release as the left and right button, a second press of the
// same button soon after and near the first as a double click, buttons 4 and 5 as one wheel
// notch up or down; Shift, Control and Alt (Mod1) as modifiers. Editor thread only.
#pragma once

#include "platform/graphics/IGraphicsTypes.h"

#include <X11/Xlib.h>

class IGraphics;

class X11MouseInput {
public:
    // A second press counts as a double click within this time and distance of the first.
    static constexpr Time kDoubleClickMs = 400;
    static constexpr int kDoubleClickSlopPx = 4;

    explicit X11MouseInput(IGraphics& graphics)
        : graphics_(graphics)
    {
    }

    void Press(const XButtonEvent& event);
    void Release(const XButtonEvent& event);
    void Motion(const XMotionEvent& event);

    // Ends the gesture of a held button at its last position, as if it had been released
    // there: a pop-up window is about to take the pointer, so the real release goes to it.
    void EndHeldGesture();
    bool ButtonHeld() const { return heldButton_ != 0; }

private:
    bool IsDoubleClick(const XButtonEvent& event) const;

    IGraphics& graphics_;
    unsigned heldButton_ = 0; // the button whose press reached the graphics context, 0 for none
    IMouseMod heldMod_;
    int lastX_ = 0, lastY_ = 0;
    // The last single press, for double-click detection; button 0 when a double click used it.
    unsigned clickButton_ = 0;
    Time clickTime_ = 0;
    int clickX_ = 0, clickY_ = 0;
};
