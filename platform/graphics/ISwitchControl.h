// The bitmap switches:
// - ISwitchControl steps through its frames: a left click or a double click adds
//   1 / (frames - 1) (1 for a one-frame strip) and wraps to 0 above 1.001; a right click opens
//   the value menu.
// - ISwitchFramesControl cuts its rectangle into one horizontal click strip per frame, from the
//   top: a click with any button in strip i selects i / (frames - 1).
// - ISwitchPopUpControl opens the value menu of its parameter on any click.
// Every new value goes to the parameter as a user edit.
#pragma once

#include "platform/graphics/IBitmapControl.h"

class ISwitchControl : public IBitmapControl {
public:
    ISwitchControl(
        IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, IChannelBlend blend = {});

    void OnMouseDown(int x, int y, const IMouseMod& mod) override;
    void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;

protected:
    void Step();
};

class ISwitchFramesControl : public ISwitchControl {
public:
    ISwitchFramesControl(
        IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, IChannelBlend blend = {});

    void OnMouseDown(int x, int y, const IMouseMod& mod) override;
    void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;

    // The click strip (0-based from the top) that row y of the editor falls in, by the
    // control's current rectangle.
    int StripAt(int y) const;

private:
    void Select(int y);
};

class ISwitchPopUpControl : public ISwitchControl {
public:
    ISwitchPopUpControl(
        IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, IChannelBlend blend = {});

    void OnMouseDown(int x, int y, const IMouseMod& mod) override;
    void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
};
