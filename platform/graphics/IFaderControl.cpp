/*
 * Maps a fader's value to its handle row and back. HandleTop gives the row the handle is drawn at,
 * which is also the picture key; SetFromRow inverts it from a mouse row so the handle centres on
 * the pointer. Every mouse handler passes its new value through SetValueIfChanged.
 */
#include "platform/graphics/IFaderControl.h"

#include "platform/graphics/IGraphics.h"
#include "platform/iplug/IParam.h"

#include <algorithm>
#include <cmath>

IFaderControl::IFaderControl(
    IPlugBase* plug, int x, int y, int length, int paramIdx, const IBitmap& handle, IChannelBlend blend)
    : IControl(plug, IRECT(x, y, x + handle.FrameW(), y + length), paramIdx, blend)
    , length_(length)
    , handle_(handle)
{
}

int IFaderControl::HandleTop() const
{
    const double v = std::clamp(GetValue(), 0.0, 1.0); // a NaN stays NaN and lands at the top
    // Example: length 100, handle 20, v = 0.25: travel 80, offset trunc(80 * 0.75) = 60. A
    // negative travel counts as 0 and pins the handle to the top.
    const double offset = std::trunc(std::max(Travel(), 0) * (1.0 - v));
    return GetRECT().T + (offset > 0.0 ? static_cast<int>(offset) : 0);
}

bool IFaderControl::Draw(IGraphics& graphics)
{
    if (handle_.Empty())
        return false;
    graphics.DrawBitmap(handle_, 0, GetRECT().L, HandleTop(), Blend());
    return true;
}

void IFaderControl::SetFromRow(int y)
{
    const int travel = Travel();
    // With a handle as long as the track or longer there is no travel, and returning avoids a
    // division by zero.
    if (travel <= 0)
        return;
    const double v = 1.0 - static_cast<double>(y - GetRECT().T - handle_.FrameH() / 2) / travel;
    SetValueIfChanged(std::clamp(v, 0.0, 1.0));
}

void IFaderControl::OnMouseDown(int, int y, const IMouseMod& mod)
{
    if (mod.R) {
        if (GetGUI())
            GetGUI()->OpenValuePrompt(this, IText());
        return;
    }
    SetFromRow(y);
}

void IFaderControl::OnMouseDrag(int, int y, int, int, const IMouseMod& mod)
{
    if (mod.L)
        SetFromRow(y);
}

void IFaderControl::OnMouseDblClick(int, int, const IMouseMod&)
{
    // Without a bound parameter there is no default, so a double click does nothing.
    if (const IParam* param = GetParam())
        SetValueIfChanged(param->NormalizedOf(param->Default()));
}

void IFaderControl::OnMouseWheel(int, int, const IMouseMod& mod, int d)
{
    const double step = (mod.S || mod.C) ? kFineWheelStep : kWheelStep;
    // d may be negative; the sum is clamped, so extra notches past either end change nothing.
    SetValueIfChanged(std::clamp(GetValue() + d * step, 0.0, 1.0));
}
