#include "platform/graphics/win/IGraphicsWin.h"

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/win/PluginModule.h"
#include "platform/graphics/win/WinMouseInput.h"
#include "platform/graphics/win/WinValueMenu.h"
#include "platform/graphics/win/WinValuePrompt.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace {
constexpr const wchar_t* kWindowClass = L"TarvixDusklineEditor";
constexpr UINT_PTR kRedrawTimer = 1;

// Editor windows open now, all on the user-interface thread. The window class is registered
// for the first and unregistered after the last: Windows keeps a library's classes when the
// library is unloaded, and a class left behind would point at a window procedure that is gone.
int openWindows = 0;

bool AddWindowClassUser(WNDPROC procedure)
{
    if (openWindows == 0) {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = PluginModule();
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.lpszClassName = kWindowClass;
        if (!RegisterClassExW(&windowClass))
            return false;
    }
    ++openWindows;
    return true;
}

void DropWindowClassUser()
{
    if (--openWindows == 0)
        UnregisterClassW(kWindowClass, PluginModule());
}
} // namespace

struct IGraphicsWin::Impl {
    explicit Impl(IGraphics& g)
        : graphics(g)
        , mouse(g)
    {
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnTimer();
    void Paint();
    // Paints the rectangles of the surface now.
    void Show(const DirtyRegion& region);
    // Adds the rectangles to the window's update region.
    void Invalidate(const DirtyRegion& region);
    // True when the window is not visible (it or an ancestor hidden). The first tick that finds
    // it so closes an open value menu or prompt as Escape would.
    bool CheckHidden();
    void DismissPopup();
    // Opens the value menu or prompt that the context is waiting to show; closes the prompt
    // when the context dropped it.
    void SyncPopup();
    void FinishPrompt(bool commit, HWND field);

    IGraphics& graphics;
    HWND window = nullptr; // null once the window is destroyed (by Close or with its parent)
    WinMouseInput mouse;
    std::unique_ptr<WinValuePrompt> prompt;
    bool openingPopup = false; // inside SyncPopup's opening of a pop-up (the menu's modal loop)
    // False once Close ran: checked after the menu's modal loop, in which the host may have
    // closed the window and freed this object.
    std::shared_ptr<bool> open = std::make_shared<bool>(true);
    std::vector<std::uint8_t> rows; // the painted area as blue, green, red, unused
    // The window was found hidden: nothing is drawn until it shows again, and then what changed
    // meanwhile is drawn in one pass before it is painted.
    bool hidden = false;
    DirtyRegion lastShown; // by the last tick
};

IGraphicsWin::IGraphicsWin(IGraphics& graphics)
    : graphics_(graphics)
{
}

IGraphicsWin::~IGraphicsWin()
{
    Close();
}

bool IGraphicsWin::IsOpen() const
{
    return impl_ != nullptr;
}

HWND IGraphicsWin::Window() const
{
    return impl_ ? impl_->window : nullptr;
}

HWND IGraphicsWin::PromptField() const
{
    return impl_ && impl_->prompt ? impl_->prompt->Field() : nullptr;
}

bool IGraphicsWin::IsHidden() const
{
    return impl_ && impl_->hidden;
}

DirtyRegion IGraphicsWin::LastShown() const
{
    return impl_ ? impl_->lastShown : DirtyRegion();
}

bool IGraphicsWin::Open(HWND parent, std::string* error)
{
    const auto fail = [error](const char* why) {
        if (error)
            *error = why;
        return false;
    };
    if (impl_)
        return fail("the window is open already");
    if (!IsWindow(parent))
        return fail("the parent is no window");
    if (!AddWindowClassUser(&Impl::WindowProc))
        return fail("the editor's window class cannot be registered");
    auto impl = std::make_unique<Impl>(graphics_);
    // Everything as it stands now: values and meters written while no window was open. The
    // second pass draws what the first one moved (the knobs' parts follow their knobs).
    graphics_.DrawAll();
    graphics_.Draw();
    const HWND window
        = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
            0, graphics_.Width(), graphics_.Height(), parent, nullptr, PluginModule(), impl.get());
    if (!window) {
        DropWindowClassUser();
        return fail("the editor window cannot be created in the parent window");
    }
    if (!SetTimer(window, kRedrawTimer, static_cast<UINT>(1000 / graphics_.FPS()), nullptr)) {
        DestroyWindow(window);
        DropWindowClassUser();
        return fail("the editor window gets no redraw timer");
    }
    impl_ = std::move(impl);
    impl_->Show(DirtyRegion(IRECT(0, 0, graphics_.Width(), graphics_.Height())));
    return true;
}

void IGraphicsWin::Close()
{
    if (!impl_)
        return;
    Impl& impl = *impl_;
    *impl.open = false;
    if (impl.openingPopup)
        EndMenu(); // ends the value menu's modal loop, if it runs
    impl.prompt.reset();
    graphics_.DismissMenu();
    graphics_.DismissPrompt();
    impl.mouse.EndHeldGesture();
    // The host may have destroyed its parent window, and ours with it, before this call.
    if (impl.window) {
        KillTimer(impl.window, kRedrawTimer);
        DestroyWindow(impl.window);
    }
    impl_.reset();
    DropWindowClassUser();
}

LRESULT CALLBACK IGraphicsWin::Impl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* impl = static_cast<Impl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        impl->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
    }
    auto* impl = reinterpret_cast<Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!impl)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        impl->window = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return impl->Handle(message, wParam, lParam);
}

LRESULT IGraphicsWin::Impl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (mouse.Handle(window, message, wParam, lParam)) {
        // A control may have asked for a pop-up during this message.
        SyncPopup();
        return 0;
    }
    switch (message) {
    case WM_PAINT:
        if (hidden && !CheckHidden())
            Invalidate(graphics.Draw());
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // every pixel is painted from the surface
    case WM_TIMER:
        if (wParam == kRedrawTimer) {
            OnTimer();
            return 0;
        }
        break;
    case WM_CTLCOLOREDIT:
        if (prompt && reinterpret_cast<HWND>(lParam) == prompt->Field())
            return reinterpret_cast<LRESULT>(prompt->Colour(reinterpret_cast<HDC>(wParam)));
        break;
    case WinValuePrompt::kPromptDoneMessage:
        FinishPrompt(wParam != 0, reinterpret_cast<HWND>(lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void IGraphicsWin::Impl::OnTimer()
{
    lastShown = DirtyRegion();
    if (CheckHidden())
        return;
    lastShown = graphics.Draw();
    Show(lastShown);
    SyncPopup();
}

bool IGraphicsWin::Impl::CheckHidden()
{
    const bool nowHidden = !IsWindowVisible(window);
    if (nowHidden && !hidden)
        DismissPopup();
    hidden = nowHidden;
    return hidden;
}

void IGraphicsWin::Impl::DismissPopup()
{
    if (openingPopup)
        EndMenu(); // the menu's modal loop answers "nothing chosen" and SyncPopup drops it
    else
        graphics.DismissMenu();
    prompt.reset();
    graphics.DismissPrompt();
    mouse.EndHeldGesture();
}

void IGraphicsWin::Impl::Invalidate(const DirtyRegion& region)
{
    for (const IRECT& area : region) {
        const RECT rect { area.L, area.T, area.R, area.B };
        InvalidateRect(window, &rect, FALSE);
    }
}

void IGraphicsWin::Impl::Show(const DirtyRegion& region)
{
    if (region.Empty())
        return;
    Invalidate(region);
    UpdateWindow(window);
}

void IGraphicsWin::Impl::Paint()
{
    PAINTSTRUCT paint {};
    HDC dc = BeginPaint(window, &paint);
    const Surface& surface = graphics.GetSurface();
    const IRECT area = IRECT(paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom)
                           .Intersection(IRECT(0, 0, surface.Width(), surface.Height()));
    if (dc && !area.Empty()) {
        // The area's rows in the device-independent bitmap order GDI takes: blue, green, red.
        const int w = area.W(), h = area.H();
        rows.resize(static_cast<std::size_t>(w) * h * 4);
        std::uint8_t* out = rows.data();
        for (int y = area.T; y < area.B; ++y) {
            const std::uint8_t* in
                = surface.Pixels() + static_cast<std::size_t>(y) * surface.StrideBytes() + area.L * 4;
            for (int x = 0; x < w; ++x, in += 4, out += 4) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 0;
            }
        }
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h; // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, area.L, area.T, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
            static_cast<UINT>(h), rows.data(), &info, DIB_RGB_COLORS);
    }
    EndPaint(window, &paint);
}

void IGraphicsWin::Impl::SyncPopup()
{
    // Opening a pop-up sends this window messages (the capture released, the menu's modal
    // loop dispatching the timer), which must not open another one.
    if (openingPopup || !window)
        return;
    // The context may drop its pending prompt by itself (another control replaced it).
    if (prompt && !graphics.PendingPrompt())
        prompt.reset();
    if (prompt || (!graphics.PendingMenu() && !graphics.PendingPrompt()))
        return;
    openingPopup = true;
    // The pop-up takes the mouse, so the press that opened it never sees its release here.
    mouse.EndHeldGesture();
    if (const IValueMenu* pending = graphics.PendingMenu()) {
        const IValueMenu menu = *pending;
        POINT at { menu.anchor.L, menu.anchor.B };
        ClientToScreen(window, &at);
        const std::shared_ptr<bool> stillOpen = open;
        const int chosen = TrackValueMenu(window, menu, at.x, at.y);
        if (!*stillOpen)
            return; // closed inside the menu's loop: this object is gone
        if (graphics.PendingMenu()) {
            if (chosen >= 0)
                graphics.ChooseMenuEntry(chosen);
            else
                graphics.DismissMenu();
        }
    } else if (const IValuePrompt* pendingPrompt = graphics.PendingPrompt()) {
        prompt = std::make_unique<WinValuePrompt>(window, *pendingPrompt);
        if (!prompt->Field()) {
            prompt.reset();
            graphics.DismissPrompt();
        }
    }
    openingPopup = false;
}

void IGraphicsWin::Impl::FinishPrompt(bool commit, HWND field)
{
    // A field's late answer (its focus lost as it closed) is no answer.
    if (!prompt || prompt->Field() != field)
        return;
    const std::string text = prompt->Text();
    prompt.reset();
    if (!graphics.PendingPrompt())
        return;
    if (commit)
        graphics.CommitPrompt(text);
    else
        graphics.DismissPrompt();
}
