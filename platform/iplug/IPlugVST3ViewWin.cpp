// The Windows view platform: the Win32 window layer in the host's parent HWND. Its redraw
// timer is a window timer of its own at the graphics context's frame rate (40 ms at the
// default 25 frames per second), dispatched by the host's message loop on the thread that
// attached the view, so no host object is needed for it.
#include "platform/iplug/IPlugViewPlatform.h"

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/win/IGraphicsWin.h"
#include "platform/vst3/IPlugView.h"

#include <windows.h>

namespace {

class WinViewPlatform final : public IPlugViewPlatform {
public:
    explicit WinViewPlatform(IGraphics& graphics)
        : graphics_(graphics)
        , window_(graphics)
    {
    }
    ~WinViewPlatform() override { Close(); }

    const char* PlatformType() const override { return Steinberg::kPlatformTypeHWND; }
    int Width() const override { return graphics_.Width(); }
    int Height() const override { return graphics_.Height(); }

    bool Open(void* parent, Steinberg::FUnknown*, Steinberg::FUnknown*) override
    {
        return window_.Open(static_cast<HWND>(parent));
    }
    void Close() override { window_.Close(); }

private:
    IGraphics& graphics_;
    IGraphicsWin window_;
};

} // namespace

std::unique_ptr<IPlugViewPlatform> MakeViewPlatform(IGraphicsLink& editor)
{
    auto* graphics = dynamic_cast<IGraphics*>(&editor);
    if (!graphics)
        return nullptr;
    return std::make_unique<WinViewPlatform>(*graphics);
}
