// The editor view the VST3 wrapper hands the host (IPlugView): reference counting, the size
// (fixed, not resizable), the host frame, and attaching to and removing from the host's
// window through the platform object (IPlugViewPlatform.h).
//
// The view holds a reference to its plug-in, so the plug-in outlives it. At most one view of
// a plug-in is attached at a time: they would share one graphics context.
// Threads: the host's user-interface thread.
#pragma once

#include "platform/iplug/IPlugViewPlatform.h"
#include "platform/vst3/IPlugView.h"
#include "platform/vst3/RefCountedObject.h"

#include <memory>

class IPlugVST3;

class IPlugVST3View final : public Steinberg::RefCountedObject<Steinberg::IPlugView> {
public:
    using tresult = Steinberg::tresult;

    // Adds a reference to plug (released with the view). The view starts with one reference,
    // the host's.
    IPlugVST3View(IPlugVST3& plug, std::unique_ptr<IPlugViewPlatform> platform);

    tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;

    tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
    // kResultOk once the window is open in parent; kInvalidArgument for a null parent or a type
    // other than the platform's; kResultFalse when already attached, when another view of the
    // plug-in is, or when the platform cannot open (no run loop, no display).
    tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
    // Closes the window; kResultFalse when not attached.
    tresult PLUGIN_API removed() override;
    // The editor reads the mouse wheel and keys from its own window, not from the host.
    tresult PLUGIN_API onWheel(float distance) override;
    tresult PLUGIN_API onKeyDown(
        Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override;
    tresult PLUGIN_API onKeyUp(
        Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override;
    // (0, 0)-(width, height).
    tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
    // The window keeps its fixed size whatever the host reports.
    tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
    tresult PLUGIN_API onFocus(Steinberg::TBool state) override;
    // Kept without a reference, as hosts expect; the host clears it before the frame goes.
    tresult PLUGIN_API setFrame(Steinberg::IPlugFrame* frame) override;
    tresult PLUGIN_API canResize() override;
    // Sets the rectangle to the fixed size at its top-left corner.
    tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

private:
    ~IPlugVST3View() override;

    IPlugVST3& plug_;
    std::unique_ptr<IPlugViewPlatform> platform_;
    Steinberg::IPlugFrame* frame_ = nullptr;
    bool attached_ = false;
};
