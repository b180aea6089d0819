/*
 * FieldRect places the field's window, and the style comes from the prompt with left alignment and
 * the entry colours. text_ starts as the initial text with selected_ set. OnKey edits text_ and
 * repaints; the first edit ends the selection, and typing or BackSpace clears the selected text
 * first. Paint shows a selection as a coloured background without a caret, and otherwise the text
 * followed by a | caret.
 */
#include "platform/graphics/x11/X11ValuePrompt.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

namespace {
const IColor kFrame { 255, 90, 90, 90 };
const IColor kSelection { 255, 170, 200, 240 };
constexpr int kTextInset = 3;
} // namespace

IRECT X11ValuePrompt::FieldRect(const IRECT& controlRect, int x, int y)
{
    const int w = std::max(controlRect.W(), kMinWidth);
    const int h = std::max(controlRect.H(), kMinHeight);
    // The field grows evenly around the control: a 40 x 12 control at (100, 50) gives a 64 x 18
    // field at (88, 47).
    const int left = x + (controlRect.W() - w) / 2;
    const int top = y + (controlRect.H() - h) / 2;
    return { left, top, left + w, top + h };
}

X11ValuePrompt::X11ValuePrompt(Display* display, const IValuePrompt& prompt, int x, int y)
    : X11PopupWindow(display, FieldRect(prompt.rect, x, y))
    , style_(prompt.text)
    , text_(prompt.initial)
{
    style_.align = IText::Align::Near;
    style_.color = style_.entryForeground;
    Show();
}

void X11ValuePrompt::Paint(Surface& surface, TextRenderer& text)
{
    FillRect(surface, IRECT(0, 0, Width(), Height()), kFrame);
    const IRECT inner(1, 1, Width() - 1, Height() - 1);
    // An empty text gets no selection colour even while selected_ is set.
    FillRect(surface, inner, selected_ && !text_.empty() ? kSelection : style_.entryBackground);
    // The caret follows the text; a selection shows without it.
    const std::string shown = selected_ ? text_ : text_ + "|";
    text.Draw(surface, style_, shown, IRECT(inner.L + kTextInset, inner.T, inner.R, inner.B), 1.0f, nullptr);
}

X11PopupWindow::Outcome X11ValuePrompt::OnPointer(const XEvent& event)
{
    if (event.type == ButtonPress && !Inside(event.xbutton.x, event.xbutton.y))
        return Outcome::Dismissed;
    return Outcome::Open;
}

X11PopupWindow::Outcome X11ValuePrompt::OnKey(const XKeyEvent& event)
{
    XKeyEvent copy = event;
    char typed[16] = {};
    KeySym key = NoSymbol;
    // One byte of typed is kept free, so it stays zero-terminated; length counts the bytes
    // written.
    const int length = XLookupString(&copy, typed, sizeof typed - 1, &key, nullptr);
    switch (key) {
    case XK_Return:
    case XK_KP_Enter:
        return Outcome::Chosen;
    case XK_Escape:
        return Outcome::Dismissed;
    case XK_BackSpace:
        if (selected_)
            text_.clear();
        else if (!text_.empty())
            text_.pop_back();
        selected_ = false;
        Repaint();
        return Outcome::Open;
    default:
        break;
    }
    // Printable ASCII only: the parameters read numbers and their own display texts.
    if (length == 1 && typed[0] >= 0x20 && typed[0] < 0x7F) {
        if (selected_)
            text_.clear();
        selected_ = false;
        // A character past kMaxLength is dropped, but the selection still ends and the field still
        // repaints.
        if (text_.size() < kMaxLength)
            text_ += typed[0];
        Repaint();
    }
    return Outcome::Open;
}
