// Turns the mouse messages of the editor window into the graphics context's mouse calls: the
// left and right buttons press, drag and release, holding the mouse capture from press to
// release so that a drag may leave the window; the system's double click (the window class
// asks for it) arrives instead of the second press; the wheel gives one call per notch;
// Shift, Control and Alt are the modifiers. Editor thread only.
#pragma once

#include "platform/graphics/IGraphicsTypes.h"

#include <windows.h>

class IGraphics;

class WinMouseInput {
public:
    explicit WinMouseInput(IGraphics& graphics)
        : graphics_(graphics)
    {
    }

    // Handles a mouse message of window; false when the message is not one of the mouse's.
    bool Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Ends the gesture of a held button at its last position, as if it had been released
    // there (a pop-up takes the mouse, the capture was lost, the window closes).
    void EndHeldGesture();
    bool ButtonHeld() const { return heldButton_ != Button::None; }

private:
    enum class Button { None, Left, Right };

    void Press(HWND window, Button button, int x, int y, WPARAM keys, bool doubleClick);
    void Release(Button button, int x, int y, WPARAM keys);
    void Move(int x, int y, WPARAM keys);
    void Wheel(HWND window, int delta, LPARAM screenPoint, WPARAM keys);

    IGraphics& graphics_;
    Button heldButton_ = Button::None; // the button whose press reached the graphics context
    HWND window_ = nullptr; // the window that holds the capture while a button is held
    IMouseMod heldMod_;
    int lastX_ = 0, lastY_ = 0;
    int wheelRest_ = 0; // wheel travel short of a whole notch, from high-resolution wheels
};
