/*
 * Puts an edit control, a child of the editor window, over the prompt's rectangle with the
 * prompt's text, font and colours, and subclasses it: the object's pointer goes into GWLP_USERDATA
 * and FieldProc replaces the edit procedure. FieldProc turns Return, Escape and focus loss into a
 * posted kPromptDoneMessage; the editor then reads Text() and destroys the object, whose
 * destructor puts the edit procedure back before destroying the field. Colour answers the parent's
 * WM_CTLCOLOREDIT with colours and a brush made once here.
 */
#include "platform/graphics/win/WinValuePrompt.h"

#include "platform/graphics/win/WinText.h"

#include <algorithm>

namespace {
COLORREF ColourRef(const IColor& c)
{
    return RGB(c.R, c.G, c.B);
}
} // namespace

IRECT WinValuePrompt::FieldRect(const IRECT& controlRect)
{
    // Grows each side to its minimum and centres the field on the control: a control 40 wide at L
    // 100 gives w 64 and left 100 + (40 - 64) / 2 = 88, so the field spans 88 to 152.
    const int w = std::max(controlRect.W(), kMinWidth);
    const int h = std::max(controlRect.H(), kMinHeight);
    const int left = controlRect.L + (controlRect.W() - w) / 2;
    const int top = controlRect.T + (controlRect.H() - h) / 2;
    return { left, top, left + w, top + h };
}

WinValuePrompt::WinValuePrompt(HWND editor, const IValuePrompt& prompt)
    : foreground_(ColourRef(prompt.text.entryForeground))
    , backgroundColour_(ColourRef(prompt.text.entryBackground))
{
    const IRECT r = FieldRect(prompt.rect);
    field_ = CreateWindowExW(0, L"EDIT", WidenUtf8(prompt.initial).c_str(),
        WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT, r.L, r.T, r.W(), r.H(), editor, nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(editor, GWLP_HINSTANCE)), nullptr);
    if (!field_)
        return;
    // A size of zero or less falls back to 12; the negative height asks CreateFontW for a
    // character height of that many pixels rather than a cell height.
    const int size = prompt.text.size > 0 ? prompt.text.size : 12;
    font_ = CreateFontW(-size, 0, 0, 0, prompt.text.style == IText::Style::Bold ? FW_BOLD : FW_NORMAL,
        prompt.text.style == IText::Style::Italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
        WidenUtf8(prompt.text.font).c_str());
    if (font_)
        SendMessageW(field_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // Kept for the object's lifetime so that every WM_CTLCOLOREDIT gets the same brush; deleted in
    // the destructor.
    background_ = CreateSolidBrush(backgroundColour_);
    SendMessageW(field_, EM_LIMITTEXT, kMaxLength, 0);
    // Stored before the procedure is swapped, so the first message FieldProc handles already finds
    // the object.
    SetWindowLongPtrW(field_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    editProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(field_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WinValuePrompt::FieldProc)));
    // Selects the whole initial text, so the first key typed replaces it.
    SendMessageW(field_, EM_SETSEL, 0, -1);
    SetFocus(field_);
}

WinValuePrompt::~WinValuePrompt()
{
    if (field_ && IsWindow(field_)) { // gone already when the host destroyed the windows first
        // Detached first: the focus leaving the field as it goes is no answer of the user's.
        SetWindowLongPtrW(field_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc_));
        SetWindowLongPtrW(field_, GWLP_USERDATA, 0);
        const HWND editor = GetParent(field_);
        const bool hadFocus = GetFocus() == field_;
        DestroyWindow(field_);
        if (hadFocus && IsWindow(editor))
            SetFocus(editor);
    }
    if (font_)
        DeleteObject(font_);
    if (background_)
        DeleteObject(background_);
}

std::string WinValuePrompt::Text() const
{
    if (!field_)
        return {};
    // One more than the length for the terminating null GetWindowTextW writes; the resize keeps
    // only the characters it copied, none when it fails.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field_)) + 1, L'\0');
    const int n = GetWindowTextW(field_, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return NarrowToUtf8(text);
}

HBRUSH WinValuePrompt::Colour(HDC dc) const
{
    SetTextColor(dc, foreground_);
    SetBkColor(dc, backgroundColour_);
    return background_;
}

LRESULT CALLBACK WinValuePrompt::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<WinValuePrompt*>(GetWindowLongPtrW(field, GWLP_USERDATA));
    // Posted rather than sent, so the editor destroys the field after FieldProc has returned, not
    // while the field's own procedure is still running.
    const auto answer = [field](bool commit) {
        PostMessageW(GetParent(field), kPromptDoneMessage, commit ? 1 : 0, reinterpret_cast<LPARAM>(field));
    };
    switch (message) {
    case WM_GETDLGCODE:
        // Return and Escape belong to the field, not to a host's dialog around the editor.
        return DLGC_WANTALLKEYS | CallWindowProcW(self->editProc_, field, message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            answer(true);
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            answer(false);
            return 0;
        }
        break;
    case WM_CHAR:
        // Handled as keys above; the edit control would only beep at them.
        if (wParam == '\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_KILLFOCUS:
        // Still passed on to the edit procedure below, so the control handles its own loss of
        // focus too.
        answer(false);
        break;
    default:
        break;
    }
    return CallWindowProcW(self->editProc_, field, message, wParam, lParam);
}
