/*
 * Implements the editor view the host talks to: it holds a reference on its plug-in for its whole
 * life, hands window making and size to the platform object, and lets a view attach only while it
 * holds the plug-in's editor-window claim. attached claims first and opens second, giving the
 * claim back if opening fails; removed closes and then releases, in reverse order. The size is
 * fixed: size queries and constraints report the platform's width and height, and wheel and key
 * events are declined.
 */
#include "platform/iplug/IPlugVST3View.h"

#include "platform/iplug/IPlugVST3.h"

#include <cstring>

using namespace Steinberg;

IPlugVST3View::IPlugVST3View(IPlugVST3& plug, std::unique_ptr<IPlugViewPlatform> platform)
    : plug_(plug)
    , platform_(std::move(platform))
{
    plug_.addRef();
}

IPlugVST3View::~IPlugVST3View()
{
    // A host that releases the view without removing it first still gets its window closed.
    if (attached_)
        removed();
    plug_.release();
}

tresult PLUGIN_API IPlugVST3View::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    // Only FUnknown and IPlugView are answered, both with the same pointer; the reference added
    // here is the caller's to release.
    if (TuidEquals(iid, FUnknown::iid) || TuidEquals(iid, IPlugView::iid)) {
        addRef();
        *obj = static_cast<IPlugView*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
    // The null check comes first so strcmp is never handed a null type.
    return type != nullptr && std::strcmp(type, platform_->PlatformType()) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::attached(void* parent, FIDString type)
{
    if (parent == nullptr || isPlatformTypeSupported(type) != kResultTrue)
        return kInvalidArgument;
    // attached_ is tested first, so a repeated attach by this view never takes a second claim on
    // the plug-in.
    if (attached_ || !plug_.ClaimEditorWindow())
        return kResultFalse;
    // frame_ is whatever setFrame last stored and may still be null here.
    if (!platform_->Open(parent, frame_, plug_.HostContext())) {
        // The claim goes back so that another view, or a later retry, can attach.
        plug_.ReleaseEditorWindow();
        return kResultFalse;
    }
    attached_ = true;
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::removed()
{
    if (!attached_)
        return kResultFalse;
    // The window is closed before the claim is released, so no other view can open while this one
    // is still up.
    platform_->Close();
    attached_ = false;
    plug_.ReleaseEditorWindow();
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onWheel(float)
{
    return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyDown(char16, int16, int16)
{
    return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyUp(char16, int16, int16)
{
    return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::getSize(ViewRect* size)
{
    if (size == nullptr)
        return kInvalidArgument;
    *size = ViewRect { 0, 0, platform_->Width(), platform_->Height() };
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onSize(ViewRect* newSize)
{
    return newSize != nullptr ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API IPlugVST3View::onFocus(TBool)
{
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::setFrame(IPlugFrame* frame)
{
    frame_ = frame;
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::canResize()
{
    return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::checkSizeConstraint(ViewRect* rect)
{
    if (rect == nullptr)
        return kInvalidArgument;
    // Keeps the top-left corner and forces the fixed size: (10, 20)-(any) with a 400 by 300 editor
    // becomes (10, 20)-(410, 320).
    rect->right = rect->left + platform_->Width();
    rect->bottom = rect->top + platform_->Height();
    return kResultOk;
}
