/*
 * Sizes a strip control to one frame at its top-left corner, maps its value to a frame index and
 * draws that frame. The same index is the picture key, so a value change that picks the same frame
 * causes no repaint.
 */
#include "platform/graphics/IBitmapControl.h"

#include "platform/graphics/IGraphics.h"

#include <cmath>

IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, const IBitmap& bitmap, IChannelBlend blend)
    : IBitmapControl(plug, x, y, -1, bitmap, blend)
{
}

IBitmapControl::IBitmapControl(
    IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, IChannelBlend blend)
    : IControl(plug, IRECT(x, y, x + bitmap.FrameW(), y + bitmap.FrameH()), paramIdx, blend)
    , bitmap_(bitmap)
{
}

int IBitmapControl::FrameForValue(double value, int frames)
{
    if (frames <= 1)
        return 0;
    // Example: v = 0.4 with 5 frames gives trunc(0.4 * 4 + 0.5) = trunc(2.1) = 2.
    const double position = std::trunc(value * (frames - 1) + 0.5);
    if (!(position > 0.0)) // also a NaN value
        return 0;
    return position >= frames - 1 ? frames - 1 : static_cast<int>(position);
}

bool IBitmapControl::Draw(IGraphics& graphics)
{
    if (bitmap_.Empty())
        return false;
    const IRECT rect = GetRECT();
    graphics.DrawBitmap(bitmap_, FrameForValue(GetValue(), bitmap_.N), rect.L, rect.T, Blend());
    return true;
}

std::int64_t IBitmapControl::PictureKey() const
{
    return FrameForValue(GetValue(), bitmap_.N);
}
