// A control that shows one frame of a bitmap strip, chosen by its value: frame
// trunc(v * (frames - 1) + 0.5), kept within 0..frames - 1. The base of the switches and the
// multi-frame knob; on its own (meters, backgrounds) it ignores the mouse.
#pragma once

#include "platform/graphics/IBitmap.h"
#include "platform/graphics/IControl.h"

class IBitmapControl : public IControl {
public:
    // One frame of the bitmap at (x, y), bound to no parameter.
    IBitmapControl(IPlugBase* plug, int x, int y, const IBitmap& bitmap, IChannelBlend blend = {});

    bool Draw(IGraphics& graphics) override;

    const IBitmap& Bitmap() const { return bitmap_; }
    // The frame (0-based) a value selects in a strip of the given frame count.
    static int FrameForValue(double value, int frames);

protected:
    std::int64_t PictureKey() const override;

    IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, IChannelBlend blend);

private:
    IBitmap bitmap_;
};
