/*
 * Maps vertical mouse drags on a frame-strip knob to a new clamped value, with a finer ratio while
 * Shift or Control is held.
 */
#include "platform/graphics/IKnobMultiControl.h"

#include <algorithm>

IKnobMultiControl::IKnobMultiControl(
    IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, double gearing, IChannelBlend blend)
    : IBitmapControl(plug, x, y, paramIdx, bitmap, blend)
    , gearing_(gearing)
{
}

void IKnobMultiControl::OnMouseDrag(int, int, int, int dY, const IMouseMod& mod)
{
    const int frameHeight = Bitmap().FrameH();
    if (dY == 0 || frameHeight <= 0 || gearing_ <= 0.0)
        return;
    const double gearing = (mod.S || mod.C) ? gearing_ * kFineFactor : gearing_;
    // Example: frame height 50 and gearing 4 give 200 pixels per full turn, so dragging 20 up (dY
    // -20) adds 0.1; with Shift the gearing is 40 and it adds 0.01.
    SetValueIfChanged(std::clamp(GetValue() - dY / (frameHeight * gearing), 0.0, 1.0));
}
