// The value menu as a pop-up window: one row per entry of the graphics context's pending
// menu, the ticked entry marked, the row under the pointer highlighted. Releasing a button on
// a row (or Return on the highlighted one) chooses it; a press outside the menu or Escape
// closes it without a choice. Up and Down move the highlight.
#pragma once

#include "platform/graphics/IValuePopups.h"
#include "platform/graphics/x11/X11PopupWindow.h"

class X11ValueMenu final : public X11PopupWindow {
public:
    static constexpr int kRowHeight = 18;
    static constexpr int kBorder = 1;
    static constexpr int kMinWidth = 160;

    // Opens at the top-left corner (x, y) in root coordinates, at least as wide as the anchor.
    X11ValueMenu(Display* display, const IValueMenu& menu, int x, int y);

    // Where row i lies in the menu window, and the menu's size for a count of entries.
    static IRECT RowRect(int i, int width);
    static IRECT MenuRect(int entries, int anchorWidth);

    // The entry chosen, valid once Handle has returned Chosen.
    int Chosen() const { return chosen_; }
    int Highlighted() const { return highlighted_; }

private:
    void Paint(Surface& surface, TextRenderer& text) override;
    Outcome OnPointer(const XEvent& event) override;
    Outcome OnKey(const XKeyEvent& event) override;
    int RowAt(int x, int y) const;
    void Highlight(int row);

    IValueMenu menu_;
    int highlighted_ = -1;
    int chosen_ = -1;
};
