// A vertical fader: a handle image moving along a track of the given length, maximum at the
// top. The handle's top edge is at top + trunc((length - handle height) * (1 - v)). The whole
// track takes the mouse: a left click or drag at row m sets
// v = 1 - (m - top - handle height / 2) / (length - handle height), clamped to 0..1. A double
// click resets the parameter's default, the wheel moves the value by kWheelStep per notch
// (kFineWheelStep with Shift or Control) and a right click opens the value prompt. Every new
// value goes to the parameter as a user edit.
#pragma once

#include "platform/graphics/IBitmap.h"
#include "platform/graphics/IControl.h"

class IFaderControl : public IControl {
public:
    static constexpr double kWheelStep = 0.01;
    static constexpr double kFineWheelStep = 0.001;

    // The control's rectangle is (x, y, x + handle width, y + length).
    IFaderControl(IPlugBase* plug, int x, int y, int length, int paramIdx, const IBitmap& handle,
        IChannelBlend blend = {});

    bool Draw(IGraphics& graphics) override;
    void OnMouseDown(int x, int y, const IMouseMod& mod) override;
    void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod) override;
    void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
    void OnMouseWheel(int x, int y, const IMouseMod& mod, int d) override;

    // Top edge of the handle for the current value and rectangle.
    int HandleTop() const;

protected:
    std::int64_t PictureKey() const override { return HandleTop(); }

private:
    void SetFromRow(int y);
    int Travel() const { return length_ - handle_.FrameH(); }

    int length_;
    IBitmap handle_;
};
