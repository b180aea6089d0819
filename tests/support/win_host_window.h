// What the Windows editor tests share as a host: a bare host window to open an editor in, and
// the editor's child window found inside it (run under wine64 with an X display, or on
// Windows).
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

namespace tdl::test {

// The class of the plug-in's editor windows.
inline constexpr const wchar_t* kEditorWindowClass = L"TarvixDusklineEditor";

// The editor's child window inside a host window, or null.
inline HWND EditorChild(HWND host)
{
    return FindWindowExW(host, nullptr, kEditorWindowClass, nullptr);
}

// A bare, visible top-level window of the host's, larger than the editor.
class ParentWindow {
public:
    ParentWindow()
        : window_(CreateWindowExW(0, L"STATIC", L"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1100, 650,
            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~ParentWindow() { DestroyWindow(window_); }
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;

    HWND Get() const { return window_; }
    int Children() const
    {
        int count = 0;
        for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            ++count;
        return count;
    }
    // Dispatches the thread's pending messages (the editor's paint and timer among them) for
    // about the given time.
    static void Pump(DWORD milliseconds)
    {
        const ULONGLONG end = GetTickCount64() + milliseconds;
        do {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            Sleep(5);
        } while (GetTickCount64() < end);
    }

private:
    HWND window_;
};

// Expects the editor as the one child window of host: 1024 x 570, a visible child. Returns it
// (null when there is none).
inline HWND ExpectOneEditorChild(const ParentWindow& host)
{
    EXPECT_EQ(host.Children(), 1);
    const HWND child = EditorChild(host.Get());
    EXPECT_NE(child, nullptr);
    if (child == nullptr)
        return nullptr;
    RECT client {};
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 1024);
    EXPECT_EQ(client.bottom, 570);
    EXPECT_EQ(GetWindowLongPtrW(child, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    return child;
}

} // namespace tdl::test
