/*
 * Implements the control base. Values, rectangles and flags sit in atomics, so the plug-in side
 * and the editor thread can use them at once; the picture memory belongs to the editor thread. A
 * new value goes through StoreValue, which tells the context about values outside 0..1. SetDirty
 * then marks the control and, when asked, pushes the clamped value to the plug-in.
 */
#include "platform/graphics/IControl.h"

#include "platform/graphics/IGraphics.h"
#include "platform/iplug/IPlugBase.h"

#include <algorithm>
#include <bit>

IControl::IControl(IPlugBase* plug, const IRECT& rect, int paramIdx, IChannelBlend blend)
    : plug_(plug)
    , paramIdx_(paramIdx < 0 ? -1 : paramIdx)
    , method_(blend.method)
    , weight_(blend.weight)
{
    Store(rect_, rect);
    Store(target_, rect);
}

IControl::~IControl() = default;

void IControl::OnMouseDown(int, int, const IMouseMod&) { }
void IControl::OnMouseUp(int, int, const IMouseMod&) { }
void IControl::OnMouseDrag(int, int, int, int, const IMouseMod&) { }
void IControl::OnMouseDblClick(int, int, const IMouseMod&) { }
void IControl::OnMouseWheel(int, int, const IMouseMod&, int) { }

bool IControl::Draw(IGraphics&)
{
    return false;
}

void IControl::SetValueFromPlug(double value)
{
    // An equal value marks nothing. A NaN never compares equal, so it is stored and marked every
    // time.
    if (GetValue() != value) {
        StoreValue(value);
        SetDirty(false);
    }
}

void IControl::GreyOut(bool greyed)
{
    greyed_.store(greyed);
    weight_.store(greyed ? kGreyedWeight : 1.0f, std::memory_order_relaxed);
    SetDirty(false);
}

void IControl::Hide(bool hidden)
{
    hidden_.store(hidden);
    SetDirty(false);
}

bool IControl::IsHit(int x, int y) const
{
    return GetTargetRECT().Contains(x, y);
}

void IControl::SetDirty(bool pushParamToPlug)
{
    MarkDirty();
    if (pushParamToPlug && paramIdx_ >= 0 && plug_) {
        // The clamped value is stored back before it is sent, so the control and the parameter
        // hold the same number; for example, 1.2 becomes 1.0 in both.
        const double value = std::clamp(GetValue(), 0.0, 1.0);
        StoreValue(value);
        plug_->EditorSetParam(paramIdx_, value);
    }
}

void IControl::MoveKeepingSize(int x, int y)
{
    const IRECT moved = GetRECT().MovedTo(x, y);
    Store(rect_, moved);
    Store(target_, moved);
}

void IControl::SetValueIfChanged(double value)
{
    if (GetValue() != value) {
        StoreValue(value);
        SetDirty(true);
    }
}

void IControl::SetValueFromUserInput(double value)
{
    StoreValue(value);
    SetDirty(true);
}

IParam* IControl::GetParam() const
{
    return plug_ && paramIdx_ >= 0 ? plug_->GetParam(paramIdx_) : nullptr;
}

bool IControl::IsDirty() const
{
    return dirty_.load() || (graphics_ && graphics_->AllControlsMarkedDirty());
}

void IControl::StoreValue(double value)
{
    value_.store(value, std::memory_order_relaxed);
    // Only the context is told here; the clamp waits for the context's mark of every control.
    if (graphics_ && IsOutsideUnitRange(value))
        graphics_->NoteValueOutsideUnitRange();
}

void IControl::ClampValue()
{
    // Compare-exchange, so a value the editor stores at the same moment is never overwritten
    // with a stale clamped one.
    double v = GetValue();
    while (IsOutsideUnitRange(v)) {
        // A failed exchange reloads v with the current value. The loop therefore ends once the
        // stored value is inside 0..1, or once this exchange clamped it; a spurious failure just
        // retries.
        if (value_.compare_exchange_weak(v, std::clamp(v, 0.0, 1.0), std::memory_order_relaxed))
            break;
    }
}

std::int64_t IControl::PictureKey() const
{
    // The value's bit pattern is the key, so any change to the value counts as a new picture.
    return std::bit_cast<std::int64_t>(GetValue());
}

bool IControl::PictureChanged() const
{
    return !pictureKnown_ || drawnWeight_ != BlendWeight() || drawnKey_ != PictureKey();
}

void IControl::NotePictureDrawn()
{
    pictureKnown_ = true;
    drawnWeight_ = BlendWeight();
    drawnKey_ = PictureKey();
}

IRECT IControl::Load(const AtomicRect& a)
{
    return { a.l.load(std::memory_order_relaxed), a.t.load(std::memory_order_relaxed),
        a.r.load(std::memory_order_relaxed), a.b.load(std::memory_order_relaxed) };
}

void IControl::Store(AtomicRect& a, const IRECT& rect)
{
    a.l.store(rect.L, std::memory_order_relaxed);
    a.t.store(rect.T, std::memory_order_relaxed);
    a.r.store(rect.R, std::memory_order_relaxed);
    a.b.store(rect.B, std::memory_order_relaxed);
}
