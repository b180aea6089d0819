// The editor in a host's window on Windows: the Win32 window layer in the host's HWND, with its
// own 40 ms window timer, so the host needs to do nothing but dispatch its messages.
#include "platform/iplug/HostWindowEditor.h"

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/win/IGraphicsWin.h"

#include <windows.h>

struct HostWindowEditor::Impl {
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

bool HostWindowEditor::Open(IGraphicsLink* editor, void* parent)
{
    Close();
    auto* graphics = dynamic_cast<IGraphics*>(editor);
    if (graphics == nullptr || parent == nullptr)
        return false;
    auto window = std::make_unique<IGraphicsWin>(*graphics);
    if (!window->Open(static_cast<HWND>(parent)))
        return false;
    impl_->window = std::move(window);
    return true;
}

void HostWindowEditor::Close()
{
    impl_->window.reset();
}

bool HostWindowEditor::IsOpen() const
{
    return impl_->window != nullptr;
}
