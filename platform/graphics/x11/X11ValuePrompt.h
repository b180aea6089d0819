// The value prompt as a text-entry field in a pop-up window over the control: it starts with
// the current display text, selected, so that typing replaces it. Printable keys insert,
// BackSpace deletes the last character (or the selection), Return commits the text, Escape or
// a press outside the field closes it without a change.
#pragma once

#include "platform/graphics/IValuePopups.h"
#include "platform/graphics/x11/X11PopupWindow.h"

#include <string>

class X11ValuePrompt final : public X11PopupWindow {
public:
    static constexpr int kMinWidth = 64;
    static constexpr int kMinHeight = 18;
    // Longest text the field takes.
    static constexpr std::size_t kMaxLength = 64;

    // Opens centred on the prompt's rectangle, whose top-left corner is (x, y) in root
    // coordinates; the field is at least kMinWidth x kMinHeight.
    X11ValuePrompt(Display* display, const IValuePrompt& prompt, int x, int y);

    static IRECT FieldRect(const IRECT& controlRect, int x, int y);

    const std::string& Text() const { return text_; }

private:
    void Paint(Surface& surface, TextRenderer& text) override;
    Outcome OnPointer(const XEvent& event) override;
    Outcome OnKey(const XKeyEvent& event) override;

    IText style_;
    std::string text_;
    bool selected_ = true;
};
