#include "tests/vst3_editor/WinEditorSupport.h"

namespace editor_test {

namespace {
// Stops at the first visible window of the system's pop-up menu class and stores it in *result.
// A CALLBACK function: on x86 the enumeration calls it with the standard-call convention.
BOOL CALLBACK FindVisibleMenu(HWND window, LPARAM result)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) != L"#32768" || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
}
} // namespace

HWND OpenMenuWindow(DWORD thread)
{
    HWND found = nullptr;
    EnumThreadWindows(thread, &FindVisibleMenu, reinterpret_cast<LPARAM>(&found));
    return found;
}

namespace input {
namespace {
void Send(INPUT event)
{
    SendInput(1, &event, sizeof event);
}

// A screen coordinate in SendInput's absolute units (0..65535 across the screen), rounded up
// so that scaling back down gives the same pixel.
LONG Absolute(int pixel, int screen)
{
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screen - 1) / screen);
}
} // namespace

void MoveTo(int x, int y)
{
    INPUT event {};
    event.type = INPUT_MOUSE;
    event.mi.dx = Absolute(x, GetSystemMetrics(SM_CXSCREEN));
    event.mi.dy = Absolute(y, GetSystemMetrics(SM_CYSCREEN));
    event.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(event);
}

void Button(bool right, bool down)
{
    INPUT event {};
    event.type = INPUT_MOUSE;
    if (right)
        event.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    else
        event.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    Send(event);
}

void Wheel(int delta)
{
    INPUT event {};
    event.type = INPUT_MOUSE;
    event.mi.dwFlags = MOUSEEVENTF_WHEEL;
    event.mi.mouseData = static_cast<DWORD>(delta);
    Send(event);
}

void Key(WORD virtualKey, bool down)
{
    INPUT event {};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = virtualKey;
    event.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    Send(event);
}

void Tap(WORD virtualKey)
{
    Key(virtualKey, true);
    Key(virtualKey, false);
}

void Type(const std::string& text)
{
    for (char c : text) {
        for (bool down : { true, false }) {
            INPUT event {};
            event.type = INPUT_KEYBOARD;
            event.ki.wScan = static_cast<WORD>(static_cast<unsigned char>(c));
            event.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
            Send(event);
        }
    }
}
} // namespace input

POINT WinEditorFixture::EditorPoint(const tdl::host::EditorWindow& window, int x, int y)
{
    POINT point { x, y };
    ClientToScreen(EditorChild(window.Window()), &point);
    return point;
}

void WinEditorFixture::ClickEditor(tdl::host::EditorWindow& window, int x, int y, bool right)
{
    const POINT point = EditorPoint(window, x, y);
    input::MoveTo(point.x, point.y);
    input::Button(right, true);
    input::Button(right, false);
}

} // namespace editor_test
