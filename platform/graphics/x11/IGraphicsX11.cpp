#include "platform/graphics/x11/IGraphicsX11.h"

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/x11/X11ErrorTrap.h"
#include "platform/graphics/x11/X11Image.h"
#include "platform/graphics/x11/X11MouseInput.h"
#include "platform/graphics/x11/X11ValueMenu.h"
#include "platform/graphics/x11/X11ValuePrompt.h"

#include <X11/Xlib.h>

#include <vector>

struct IGraphicsX11::Impl {
    Impl(IGraphics& g, Display* d)
        : graphics(g)
        , display(d)
        , mouse(g)
    {
    }

    void HandleQueuedEvents();
    void HandleEvent(XEvent& event);
    void HandlePopupEvent(const XEvent& event);
    void SyncPopup();
    void ClosePopup();
    // Closes an open pop-up as Escape would, releasing its grabs, and ends a held gesture.
    void DismissPopup();
    void Show(const DirtyRegion& region);
    // Draws what changed and shows it; nothing while the window is hidden.
    void Refresh();
    bool Hidden() const { return !windowAlive || !viewable || obscured; }
    // Watches the structure of every ancestor up to the root, so that unmapping any of them is
    // seen; called again when the window or an ancestor moves to another parent.
    void WatchAncestors();
    bool IsAncestor(Window w) const;
    // Re-reads whether the window is viewable and acts on a change.
    void UpdateViewable();
    void OnHiddenChanged(bool wasHidden);
    // The root coordinates of an editor pixel.
    void ToRoot(int x, int y, int* rootX, int* rootY) const;

    IGraphics& graphics;
    Display* display;
    Window window = 0;
    bool windowAlive = false; // false once the server reported the window destroyed
    // The window is viewable (it and every ancestor mapped) and not fully obscured. While it is
    // hidden nothing is drawn or sent: the marks wait for the pass after it shows again.
    bool viewable = true;
    bool obscured = false;
    std::vector<Window> ancestors;
    DirtyRegion lastSent; // by the last tick
    GC gc = nullptr;
    std::unique_ptr<X11Image> image;
    X11MouseInput mouse;
    // At most one pop-up at a time: the context keeps one pending menu or prompt.
    std::unique_ptr<X11ValueMenu> menu;
    std::unique_ptr<X11ValuePrompt> prompt;
};

IGraphicsX11::IGraphicsX11(IGraphics& graphics)
    : graphics_(graphics)
{
}

IGraphicsX11::~IGraphicsX11()
{
    Close();
}

bool IGraphicsX11::IsOpen() const
{
    return impl_ != nullptr;
}

int IGraphicsX11::ConnectionFd() const
{
    return impl_ ? ConnectionNumber(impl_->display) : -1;
}

unsigned long IGraphicsX11::WindowId() const
{
    return impl_ ? impl_->window : 0;
}

unsigned long IGraphicsX11::PopupWindowId() const
{
    if (!impl_)
        return 0;
    if (impl_->menu)
        return impl_->menu->Id();
    return impl_->prompt ? impl_->prompt->Id() : 0;
}

bool IGraphicsX11::UsesSharedMemory() const
{
    return impl_ && impl_->image && impl_->image->Shared();
}

bool IGraphicsX11::IsHidden() const
{
    return impl_ && impl_->Hidden();
}

DirtyRegion IGraphicsX11::LastSent() const
{
    return impl_ ? impl_->lastSent : DirtyRegion();
}

bool IGraphicsX11::Open(unsigned long parentWindow, std::string* error)
{
    const auto fail = [error](const char* why) {
        if (error)
            *error = why;
        return false;
    };
    if (impl_)
        return fail("the window is open already");
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return fail("cannot connect to the X display (DISPLAY)");
    auto impl = std::make_unique<Impl>(graphics_, display);

    XWindowAttributes parent {};
    {
        X11ErrorTrap trap(display);
        const Status found = XGetWindowAttributes(display, parentWindow, &parent);
        if (trap.Failed() || !found) {
            XCloseDisplay(display);
            return fail("the parent window does not exist on this display");
        }
    }
    XSetWindowAttributes attributes {};
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask
        | StructureNotifyMask | VisibilityChangeMask;
    {
        X11ErrorTrap trap(display);
        impl->window = XCreateWindow(display, parentWindow, 0, 0, static_cast<unsigned>(graphics_.Width()),
            static_cast<unsigned>(graphics_.Height()), 0, parent.depth, InputOutput, parent.visual,
            CWBackPixmap | CWEventMask, &attributes);
        if (trap.Failed()) {
            XCloseDisplay(display);
            return fail("the editor window cannot be created in the parent window");
        }
    }
    impl->windowAlive = true;
    impl->gc = XCreateGC(display, impl->window, 0, nullptr);
    impl->image = std::make_unique<X11Image>(
        display, parent.visual, parent.depth, graphics_.Width(), graphics_.Height());
    XMapWindow(display, impl->window);
    impl->WatchAncestors();

    // Everything as it stands now: values and meters written while no window was open. The
    // second pass draws what the first one moved (the knobs' parts follow their knobs).
    graphics_.DrawAll();
    graphics_.Draw();
    impl_ = std::move(impl);
    impl_->UpdateViewable();
    impl_->Show(DirtyRegion(IRECT(0, 0, graphics_.Width(), graphics_.Height())));
    return true;
}

void IGraphicsX11::Close()
{
    if (!impl_)
        return;
    Impl& impl = *impl_;
    impl.ClosePopup();
    graphics_.DismissMenu();
    graphics_.DismissPrompt();
    impl.mouse.EndHeldGesture();
    impl.image.reset();
    {
        // The host may have destroyed its parent window, and ours with it, before this call.
        X11ErrorTrap trap(impl.display);
        XFreeGC(impl.display, impl.gc);
        if (impl.windowAlive)
            XDestroyWindow(impl.display, impl.window);
    }
    XCloseDisplay(impl.display);
    impl_.reset();
}

void IGraphicsX11::OnTimer()
{
    if (!impl_)
        return;
    impl_->HandleQueuedEvents();
    impl_->Refresh();
    impl_->SyncPopup();
    // Waiting for the server (shared memory, pop-ups) may have queued events.
    impl_->HandleQueuedEvents();
}

void IGraphicsX11::OnConnectionReadable()
{
    if (impl_)
        impl_->HandleQueuedEvents();
}

void IGraphicsX11::Impl::Show(const DirtyRegion& region)
{
    if (Hidden() || region.Empty())
        return;
    const Surface& surface = graphics.GetSurface();
    image->Put(window, gc, surface.Pixels(), surface.StrideBytes(), region);
}

void IGraphicsX11::Impl::Refresh()
{
    lastSent = DirtyRegion();
    if (Hidden())
        return;
    lastSent = graphics.Draw();
    Show(lastSent);
}

void IGraphicsX11::Impl::WatchAncestors()
{
    X11ErrorTrap trap(display);
    for (const Window w : ancestors)
        XSelectInput(display, w, NoEventMask);
    ancestors.clear();
    Window current = window;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, current, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (!parent || parent == root)
            break;
        ancestors.push_back(parent);
        current = parent;
    }
    // Our own connection's selection on the host's windows; the host's stays as it is.
    for (const Window w : ancestors)
        XSelectInput(display, w, StructureNotifyMask);
    trap.Failed(); // an ancestor destroyed meanwhile is no fault
}

bool IGraphicsX11::Impl::IsAncestor(Window w) const
{
    for (const Window a : ancestors) {
        if (a == w)
            return true;
    }
    return false;
}

void IGraphicsX11::Impl::UpdateViewable()
{
    const bool wasHidden = Hidden();
    XWindowAttributes attributes {};
    {
        X11ErrorTrap trap(display);
        const Status found = XGetWindowAttributes(display, window, &attributes);
        viewable = !trap.Failed() && found && attributes.map_state == IsViewable;
    }
    OnHiddenChanged(wasHidden);
}

void IGraphicsX11::Impl::OnHiddenChanged(bool wasHidden)
{
    if (Hidden() == wasHidden)
        return;
    if (Hidden())
        DismissPopup();
    else
        Refresh(); // what changed while hidden, in one pass; Expose events bring the rest
}

void IGraphicsX11::Impl::HandleQueuedEvents()
{
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        HandleEvent(event);
        // A control may have opened a pop-up (or a choice closed one) during this event.
        SyncPopup();
    }
}

void IGraphicsX11::Impl::HandleEvent(XEvent& event)
{
    const Window target = event.xany.window;
    if ((menu && target == menu->Id()) || (prompt && target == prompt->Id())) {
        HandlePopupEvent(event);
        return;
    }
    if (target != window) {
        if (IsAncestor(target)) {
            if (event.type == ReparentNotify)
                WatchAncestors();
            if (event.type == MapNotify || event.type == UnmapNotify || event.type == ReparentNotify)
                UpdateViewable();
        }
        return;
    }
    switch (event.type) {
    case Expose:
        Show(DirtyRegion(IRECT(event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
            event.xexpose.y + event.xexpose.height)));
        break;
    case MapNotify:
    case UnmapNotify:
        UpdateViewable();
        break;
    case ReparentNotify:
        WatchAncestors();
        UpdateViewable();
        break;
    case VisibilityNotify: {
        const bool wasHidden = Hidden();
        obscured = event.xvisibility.state == VisibilityFullyObscured;
        OnHiddenChanged(wasHidden);
        break;
    }
    case ButtonPress:
        mouse.Press(event.xbutton);
        break;
    case ButtonRelease:
        mouse.Release(event.xbutton);
        break;
    case MotionNotify:
        mouse.Motion(event.xmotion);
        break;
    case DestroyNotify:
        windowAlive = false;
        DismissPopup();
        break;
    default:
        break;
    }
}

void IGraphicsX11::Impl::HandlePopupEvent(const XEvent& event)
{
    if (menu) {
        const X11PopupWindow::Outcome outcome = menu->Handle(event);
        if (outcome == X11PopupWindow::Outcome::Chosen) {
            const int entry = menu->Chosen();
            menu.reset();
            graphics.ChooseMenuEntry(entry);
        } else if (outcome == X11PopupWindow::Outcome::Dismissed) {
            menu.reset();
            graphics.DismissMenu();
        }
    } else if (prompt) {
        const X11PopupWindow::Outcome outcome = prompt->Handle(event);
        if (outcome == X11PopupWindow::Outcome::Chosen) {
            const std::string text = prompt->Text();
            prompt.reset();
            graphics.CommitPrompt(text);
        } else if (outcome == X11PopupWindow::Outcome::Dismissed) {
            prompt.reset();
            graphics.DismissPrompt();
        }
    }
}

void IGraphicsX11::Impl::SyncPopup()
{
    // The context may drop its pending pop-up by itself (another control replaced it).
    if (menu && !graphics.PendingMenu())
        menu.reset();
    if (prompt && !graphics.PendingPrompt())
        prompt.reset();
    if (menu || prompt || Hidden())
        return;
    const IValueMenu* pendingMenu = graphics.PendingMenu();
    const IValuePrompt* pendingPrompt = graphics.PendingPrompt();
    if (!pendingMenu && !pendingPrompt)
        return;
    // The pop-up takes the pointer, so the press that opened it never sees its release here.
    mouse.EndHeldGesture();
    int x = 0, y = 0;
    if (pendingMenu) {
        ToRoot(pendingMenu->anchor.L, pendingMenu->anchor.B, &x, &y);
        menu = std::make_unique<X11ValueMenu>(display, *pendingMenu, x, y);
    } else {
        ToRoot(pendingPrompt->rect.L, pendingPrompt->rect.T, &x, &y);
        prompt = std::make_unique<X11ValuePrompt>(display, *pendingPrompt, x, y);
    }
}

void IGraphicsX11::Impl::ClosePopup()
{
    menu.reset();
    prompt.reset();
}

void IGraphicsX11::Impl::DismissPopup()
{
    ClosePopup();
    graphics.DismissMenu();
    graphics.DismissPrompt();
    mouse.EndHeldGesture();
}

void IGraphicsX11::Impl::ToRoot(int x, int y, int* rootX, int* rootY) const
{
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, rootX, rootY, &child);
}
