// A knob drawn from a multi-frame strip (frame chosen as for a bitmap control) and turned by
// vertical mouse drags: dragging dy pixels downwards changes the value by
// -dy / (frame height * gearing), ten times finer with Shift or Control held. The new value,
// clamped to 0..1, goes to the parameter as a user edit.
#pragma once

#include "platform/graphics/IBitmapControl.h"

class IKnobMultiControl : public IBitmapControl {
public:
    static constexpr double kDefaultGearing = 4.0;
    static constexpr double kFineFactor = 10.0;

    IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
        double gearing = kDefaultGearing, IChannelBlend blend = {});

    void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod) override;

private:
    double gearing_;
};
