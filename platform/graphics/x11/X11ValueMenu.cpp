/*
 * The constructor sizes the window from the entry count and the anchor width, puts the highlight
 * on the ticked entry and shows the window. Paint draws the frame, the background and each row at
 * its RowRect. Pointer motion and the Up and Down keys move highlighted_ through Highlight, which
 * repaints only on a change. A release over a row, or Return, sets chosen_ and reports Chosen.
 */
#include "platform/graphics/x11/X11ValueMenu.h"

#include <X11/keysym.h>

#include <algorithm>

namespace {
const IColor kBackground { 255, 240, 240, 240 };
const IColor kFrame { 255, 90, 90, 90 };
const IColor kHighlight { 255, 51, 120, 200 };
const IColor kText { 255, 0, 0, 0 };
const IColor kHighlightedText { 255, 255, 255, 255 };
constexpr int kTickColumn = 18; // the tick's column, left of the texts
constexpr int kTickSize = 6;
} // namespace

IRECT X11ValueMenu::RowRect(int i, int width)
{
    const int top = kBorder + i * kRowHeight;
    // Rows stack below the top border, inset by kBorder on the left and right; row 2 of a 160-wide
    // menu is (1, 37, 159, 55).
    return { kBorder, top, width - kBorder, top + kRowHeight };
}

IRECT X11ValueMenu::MenuRect(int entries, int anchorWidth)
{
    // An empty menu still gets one row's height: 0 entries and anchor width 100 give 160 x 20.
    return { 0, 0, std::max(anchorWidth, kMinWidth), 2 * kBorder + std::max(entries, 1) * kRowHeight };
}

X11ValueMenu::X11ValueMenu(Display* display, const IValueMenu& menu, int x, int y)
    : X11PopupWindow(display, MenuRect(static_cast<int>(menu.entries.size()), menu.anchor.W()).MovedTo(x, y))
    , menu_(menu)
{
    // If several entries are ticked, the last one gets the highlight; with none ticked it stays
    // -1.
    for (int i = 0; i < static_cast<int>(menu_.entries.size()); ++i) {
        if (menu_.entries[i].checked)
            highlighted_ = i;
    }
    Show();
}

void X11ValueMenu::Paint(Surface& surface, TextRenderer& text)
{
    FillRect(surface, IRECT(0, 0, Width(), Height()), kFrame);
    FillRect(surface, IRECT(kBorder, kBorder, Width() - kBorder, Height() - kBorder), kBackground);
    for (int i = 0; i < static_cast<int>(menu_.entries.size()); ++i) {
        const IRECT row = RowRect(i, Width());
        const bool lit = i == highlighted_;
        if (lit)
            FillRect(surface, row, kHighlight);
        const IColor ink = lit ? kHighlightedText : kText;
        if (menu_.entries[i].checked) {
            // The tick square is centred in the tick column and in the row: (18 - 6) / 2 puts it 6
            // px in from the left and 6 px down.
            const int x = row.L + (kTickColumn - kTickSize) / 2;
            const int y = row.T + (kRowHeight - kTickSize) / 2;
            FillRect(surface, IRECT(x, y, x + kTickSize, y + kTickSize), ink);
        }
        const IText style(12, ink, "Arial", IText::Style::Normal, IText::Align::Near);
        text.Draw(surface, style, menu_.entries[i].text, IRECT(row.L + kTickColumn, row.T, row.R, row.B),
            1.0f, nullptr);
    }
}

int X11ValueMenu::RowAt(int x, int y) const
{
    for (int i = 0; i < static_cast<int>(menu_.entries.size()); ++i) {
        if (RowRect(i, Width()).Contains(x, y))
            return i;
    }
    return -1;
}

void X11ValueMenu::Highlight(int row)
{
    if (row == highlighted_)
        return;
    highlighted_ = row;
    Repaint();
}

X11PopupWindow::Outcome X11ValueMenu::OnPointer(const XEvent& event)
{
    switch (event.type) {
    case MotionNotify:
        // Motion outside every row keeps the old highlight.
        if (const int row = RowAt(event.xmotion.x, event.xmotion.y); row >= 0)
            Highlight(row);
        return Outcome::Open;
    case ButtonPress:
        // A press only decides whether the menu stays open; the choice waits for the release, so a
        // press, drag and release picks the row under the pointer at release.
        return Inside(event.xbutton.x, event.xbutton.y) ? Outcome::Open : Outcome::Dismissed;
    case ButtonRelease:
        // Wheel buttons release too; only a real button chooses.
        if (event.xbutton.button > Button3)
            return Outcome::Open;
        chosen_ = RowAt(event.xbutton.x, event.xbutton.y);
        // A release on the border or outside the rows keeps the menu open.
        return chosen_ >= 0 ? Outcome::Chosen : Outcome::Open;
    default:
        return Outcome::Open;
    }
}

X11PopupWindow::Outcome X11ValueMenu::OnKey(const XKeyEvent& event)
{
    XKeyEvent copy = event;
    // Index 0 gives the keysym without Shift; the copy is needed because XLookupKeysym takes a
    // non-const pointer.
    const KeySym key = XLookupKeysym(&copy, 0);
    const int count = static_cast<int>(menu_.entries.size());
    switch (key) {
    case XK_Escape:
        return Outcome::Dismissed;
    case XK_Return:
    case XK_KP_Enter:
        chosen_ = highlighted_;
        return chosen_ >= 0 ? Outcome::Chosen : Outcome::Open;
    case XK_Up:
        if (count > 0)
            Highlight(highlighted_ <= 0 ? count - 1 : highlighted_ - 1);
        return Outcome::Open;
    case XK_Down:
        if (count > 0)
            Highlight(highlighted_ < 0 || highlighted_ >= count - 1 ? 0 : highlighted_ + 1);
        return Outcome::Open;
    default:
        return Outcome::Open;
    }
}
