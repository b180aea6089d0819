// The value prompt as a Win32 edit control over the control, a child of the editor window:
// it starts with the current display text, selected, so that typing replaces it. Return
// commits the text and Escape or leaving the field closes it without a change; either way the
// field posts kPromptDoneMessage to the editor window (wParam 1 to commit, 0 to cancel;
// lParam the field's handle), which closes the prompt when it handles that message.
// Editor thread only.
#pragma once

#include "platform/graphics/IValuePopups.h"

#include <windows.h>

#include <string>

class WinValuePrompt {
public:
    static constexpr UINT kPromptDoneMessage = WM_APP + 0x54;
    static constexpr int kMinWidth = 64;
    static constexpr int kMinHeight = 18;
    // Longest text the field takes.
    static constexpr int kMaxLength = 64;

    // Opens the field in editor over the prompt's rectangle (at least kMinWidth x kMinHeight,
    // centred on it) with the keyboard focus. Field() is null when the field cannot be made.
    WinValuePrompt(HWND editor, const IValuePrompt& prompt);
    // Destroys the field and frees its font and brush.
    ~WinValuePrompt();
    WinValuePrompt(const WinValuePrompt&) = delete;
    WinValuePrompt& operator=(const WinValuePrompt&) = delete;

    HWND Field() const { return field_; }
    std::string Text() const;

    // The field's colours, for the editor window's WM_CTLCOLOREDIT: sets them on dc and
    // returns the background brush.
    HBRUSH Colour(HDC dc) const;

    static IRECT FieldRect(const IRECT& controlRect);

private:
    static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam);

    HWND field_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH background_ = nullptr;
    COLORREF foreground_ = 0;
    COLORREF backgroundColour_ = 0;
    WNDPROC editProc_ = nullptr; // the edit class's own procedure, which the field's forwards to
};
