/*
 * Turns clicks on a bitmap switch into parameter values. ISwitchControl steps its value forward
 * and wraps to 0; its right click, and any click on ISwitchPopUpControl, opens the context's value
 * menu instead. ISwitchFramesControl maps the clicked row to a frame's value.
 */
#include "platform/graphics/ISwitchControl.h"

#include "platform/graphics/IGraphics.h"

#include <algorithm>

namespace {
// Tolerance for the sum of steps that should land on 1 exactly.
constexpr double kWrapAbove = 1.001;
} // namespace

ISwitchControl::ISwitchControl(
    IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, IChannelBlend blend)
    : IBitmapControl(plug, x, y, paramIdx, bitmap, blend)
{
}

void ISwitchControl::OnMouseDown(int, int, const IMouseMod& mod)
{
    // A right click only opens the menu and never steps; without a graphics context it does
    // nothing.
    if (mod.R) {
        if (GetGUI())
            GetGUI()->OpenValueMenu(this);
        return;
    }
    Step();
}

void ISwitchControl::OnMouseDblClick(int, int, const IMouseMod&)
{
    Step();
}

void ISwitchControl::Step()
{
    const int frames = Bitmap().N;
    // Example with 4 frames: the step is 1/3, so 0, 1/3, 2/3, then a sum near 1 that the 1.001
    // tolerance keeps, then about 1.33, which wraps to 0; a one-frame strip steps 0, 1, then
    // wraps.
    double value = GetValue() + (frames > 1 ? 1.0 / (frames - 1) : 1.0);
    if (value > kWrapAbove)
        value = 0.0;
    SetValueFromUserInput(value);
}

ISwitchFramesControl::ISwitchFramesControl(
    IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, IChannelBlend blend)
    : ISwitchControl(plug, x, y, paramIdx, bitmap, blend)
{
}

int ISwitchFramesControl::StripAt(int y) const
{
    const int strips = std::max(Bitmap().N, 1);
    const IRECT rect = GetRECT();
    // With fewer rows than frames the strip height is 0 and every row reads as strip 0.
    const int stripHeight = rect.H() / strips;
    if (stripHeight <= 0)
        return 0;
    // Example: top 10, height 90, 3 frames gives 30-pixel strips, so y 75 falls in strip (75 - 10)
    // / 30 = 2; rows outside the strips clamp to the first or last.
    return std::clamp((y - rect.T) / stripHeight, 0, strips - 1);
}

void ISwitchFramesControl::Select(int y)
{
    const int frames = Bitmap().N;
    // Strip i maps to i / (frames - 1), so strip 2 of 3 gives 1.0; a one-frame strip always gives
    // 0.
    SetValueFromUserInput(frames > 1 ? static_cast<double>(StripAt(y)) / (frames - 1) : 0.0);
}

void ISwitchFramesControl::OnMouseDown(int, int y, const IMouseMod&)
{
    Select(y);
}

void ISwitchFramesControl::OnMouseDblClick(int, int y, const IMouseMod&)
{
    Select(y);
}

ISwitchPopUpControl::ISwitchPopUpControl(
    IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, IChannelBlend blend)
    : ISwitchControl(plug, x, y, paramIdx, bitmap, blend)
{
}

void ISwitchPopUpControl::OnMouseDown(int, int, const IMouseMod&)
{
    if (GetGUI())
        GetGUI()->OpenValueMenu(this);
}

void ISwitchPopUpControl::OnMouseDblClick(int x, int y, const IMouseMod& mod)
{
    // The second click of a double click opens the menu again as a fresh press.
    OnMouseDown(x, y, mod);
}
