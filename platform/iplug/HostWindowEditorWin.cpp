// The editor in a host's window on Windows: the Win32 window layer in the host's HWND, with its
// own 40 ms window timer, so the host needs to do nothing but dispatch its messages.
#include "platform/iplug/HostWindowEditor.h"

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/win/IGraphicsWin.h"
#include "platform/iplug/IPlugBase.h"

#include <windows.h>

struct HostWindowEditor::Impl {
    IPlugBase* plug = nullptr; // whose window claim is held while the window is open
    std::unique_ptr<IGraphicsWin> window;
};

HostWindowEditor::HostWindowEditor()
    : impl_(std::make_unique<Impl>())
{
}

HostWindowEditor::~HostWindowEditor()
{
    Close();
}

bool HostWindowEditor::Available()
{
    return true;
}

bool HostWindowEditor::Open(IPlugBase& plug, void* parent)
{
    Close();
    auto* graphics = dynamic_cast<IGraphics*>(plug.Graphics());
    if (graphics == nullptr || parent == nullptr || !plug.ClaimEditorWindow())
        return false;
    auto window = std::make_unique<IGraphicsWin>(*graphics);
    if (!window->Open(static_cast<HWND>(parent))) {
        plug.ReleaseEditorWindow();
        return false;
    }
    impl_->plug = &plug;
    impl_->window = std::move(window);
    return true;
}

void HostWindowEditor::Close()
{
    if (!impl_->window)
        return;
    impl_->window.reset();
    impl_->plug->ReleaseEditorWindow();
    impl_->plug = nullptr;
}
