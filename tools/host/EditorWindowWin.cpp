/*
 * Hosts a plug-in's editor view in a fixed-size top-level Win32 window and drives it by pumping
 * this thread's messages. The constructor creates the view, sizes the window's client area to the
 * view's rect, and shows the window before attaching the view. Close undoes this in reverse,
 * removing the view before destroying the window, and the destructor calls it. The close box only
 * sets closeAsked_, through a pointer kept in the window's user data, and RunUntilClosed polls
 * that flag. Run and RunUntil pump for a bounded time, and Capture reads the client area's pixels.
 */
#include "tools/host/EditorWindowWin.h"

#include "platform/graphics/win/WinText.h"
#include "tools/host/HostError.h"
#include "tools/host/HostObject.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace tdl::host {

using namespace Steinberg;

namespace {
constexpr const wchar_t* kWindowClass = L"TarvixDusklineHostEditor";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Messages handled right after the window is shown or destroyed (painting, activation).
constexpr int kSettleMessages = 100;

// The frame the view is given: the window keeps the view's size, so a resize is refused.
class HostFrame final : public HostObject<IPlugFrame> {
public:
    // Refusing keeps the view at the size the window was built for.
    tresult PLUGIN_API resizeView(IPlugView*, ViewRect*) override { return kResultFalse; }
};

// The close box only asks: the window goes once the view has been removed from it.
LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        // Messages that arrive before the pointer is stored find no user data and are ignored.
        // WM_CLOSE is never passed to DefWindowProcW, which would destroy the window while the
        // view is still attached.
        if (auto* closeAsked = reinterpret_cast<bool*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            *closeAsked = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClass()
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    // The class stays registered for the process, so a second window reuses it instead of failing
    // to register again.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kWindowClass, &windowClass))
        return;
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&windowClass))
        throw HostError("cannot register the editor window's class");
}

// Dispatches the messages waiting for this thread, at most limit of them: a view whose
// redraw takes longer than its timer's interval always has a timer message waiting.
void DispatchWaiting(int limit)
{
    MSG message;
    for (int i = 0; i < limit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Waits at most maxWait for a message to arrive, then dispatches one.
void DispatchNext(std::chrono::milliseconds maxWait)
{
    const auto wait = static_cast<DWORD>(std::max<long long>(0, maxWait.count()));
    // MWMO_INPUTAVAILABLE makes the wait return at once when messages are already queued, even
    // ones seen before.
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    DispatchWaiting(1);
}
} // namespace

WindowPixels CaptureWindow(HWND window)
{
    RECT client {};
    if (!IsWindow(window) || !GetClientRect(window, &client))
        throw HostError("the window to capture does not exist");
    WindowPixels pixels;
    pixels.width = client.right - client.left;
    pixels.height = client.bottom - client.top;
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC windowDc = GetDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap && bits) {
        const HGDIOBJ old = SelectObject(memoryDc, bitmap);
        copied = BitBlt(memoryDc, 0, 0, pixels.width, pixels.height, windowDc, 0, 0, SRCCOPY);
        // Ensures the GDI copy has reached the DIB's memory before the loop below reads it.
        GdiFlush();
        SelectObject(memoryDc, old);
    }
    if (copied) {
        // Blue, green, red, unused per pixel.
        const auto* bgrx = static_cast<const std::uint8_t*>(bits);
        pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
        for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
            pixels.rgba[i] = bgrx[i + 2];
            pixels.rgba[i + 1] = bgrx[i + 1];
            pixels.rgba[i + 2] = bgrx[i];
            pixels.rgba[i + 3] = 255;
        }
    }
    // The GDI objects are released before a failed copy throws, so no handle outlives the call.
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    if (!copied)
        throw HostError("the window's pixels cannot be read");
    return pixels;
}

EditorWindow::EditorWindow(Vst::IEditController* controller, const std::string& title)
    : frame_(IPtr<IPlugFrame>::Adopt(new HostFrame()))
{
    if (controller == nullptr)
        throw HostError("the plug-in has no edit controller, so no editor");
    view_ = IPtr<IPlugView>::Adopt(controller->createView(Vst::ViewType::kEditor));
    if (!view_)
        throw HostError("the plug-in offers no editor view");
    if (view_->isPlatformTypeSupported(kPlatformTypeHWND) != kResultTrue)
        throw HostError("the plug-in's view does not support HWND");
    ViewRect size {};
    Check(view_->getSize(&size), "IPlugView::getSize");
    width_ = size.right - size.left;
    height_ = size.bottom - size.top;
    if (width_ <= 0 || height_ <= 0)
        throw HostError("the plug-in's view has no size");

    RegisterWindowClass();
    RECT outer { 0, 0, width_, height_ };
    // Grows the rect by caption and border, so that the client area, not the whole window, matches
    // the view's size.
    AdjustWindowRectEx(&outer, kWindowStyle, FALSE, 0);
    window_ = CreateWindowExW(0, kWindowClass, WidenUtf8(title).c_str(), kWindowStyle, 0, 0,
        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr),
        nullptr);
    if (!window_)
        throw HostError("cannot create the editor's window");
    // Lets HostWindowProc reach closeAsked_; the pointer stays valid as long as this object does.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&closeAsked_));
    ShowWindow(window_, SW_SHOWNORMAL);
    // In front, with the keyboard: the window the user is about to work in.
    SetForegroundWindow(window_);
    UpdateWindow(window_);
    // Lets the window paint and activate before the view attaches to it.
    DispatchWaiting(kSettleMessages);

    view_->setFrame(frame_.get());
    const tresult attached = view_->attached(window_, kPlatformTypeHWND);
    // A throwing constructor runs no destructor, so Close is called here to destroy the window.
    // attached_ is still false, so removed is not called.
    if (attached != kResultOk) {
        Close();
        throw HostError("the plug-in's view refused to attach: " + ResultText(attached));
    }
    attached_ = true;
}

EditorWindow::~EditorWindow()
{
    Close();
}

void EditorWindow::Close()
{
    // Each part is reset after teardown, so a second call, such as the destructor's after an
    // earlier Close, does nothing.
    if (view_) {
        if (attached_)
            view_->removed();
        attached_ = false;
        view_->setFrame(nullptr);
        view_.reset();
    }
    if (window_) {
        DestroyWindow(window_);
        window_ = nullptr;
        // Handles the messages that destroying the window queued.
        DispatchWaiting(kSettleMessages);
    }
}

void EditorWindow::Run(std::chrono::milliseconds duration)
{
    RunUntil([] { return false; }, duration);
}

// Polls done before each wait and once more at the deadline, and returns whether it held. Each
// wait lasts at most 10 ms, so done is seen soon after it becomes true.
bool EditorWindow::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (done())
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return done();
        DispatchNext(std::min(left, std::chrono::milliseconds(10)));
    }
}

void EditorWindow::RunUntilClosed()
{
    // Also ends if the window has gone by some other way.
    while (!closeAsked_ && IsWindow(window_))
        DispatchNext(std::chrono::milliseconds(100));
}

WindowPixels EditorWindow::Capture() const
{
    return CaptureWindow(window_);
}

} // namespace tdl::host
