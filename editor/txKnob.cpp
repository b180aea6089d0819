/*
 * A knob made of three controls: this IControl, whose rect spans the frame and the caption below
 * it, plus a filmstrip part and a caption part that it creates and attaches itself. MoveTo and
 * SetGreyedFlag only store a position or flag. RefreshParts applies those stored values, together
 * with the parameter's normalised value, to the two parts.
 */
#include "editor/txKnob.h"

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/IKnobMultiControl.h"
#include "platform/graphics/ITextControl.h"
#include "platform/iplug/IParam.h"

namespace {

// The caption under every knob: Arial 12, opaque light grey, centred; the value prompt in the
// graphics layer's default entry colours.
IText CaptionStyle()
{
    IText style(12, IColor(255, 180, 180, 180), "Arial", IText::Style::Normal, IText::Align::Center);
    style.entryBackground = IText::kDefaultEntryBackground;
    style.entryForeground = IText::kDefaultEntryForeground;
    return style;
}

} // namespace

txKnob::txKnob(IPlugBase* plugin, int x, int y, int paramIdx, int imageId, const char* imagePath, int frames,
               IGraphics* graphics)
    : IControl(plugin, IRECT(0, 0, 0, 0), paramIdx, IChannelBlend {IChannelBlend::Method::Alpha, 1.0f})
    , paramIndex(paramIdx)
    , position {x, y}
{
    image = graphics->LoadIBitmap(imageId, imagePath, frames, false);
    // frameRect covers one frame: for the yellow knob, 64 by 64 pixels at (x, y).
    frameRect = IRECT(x, y, x + image.W, y + image.FrameH());
    const int fw = frameRect.W();
    const int fh = frameRect.H();

    knobPart = new IKnobMultiControl(plugin, x, y, paramIdx, image, IKnobMultiControl::kDefaultGearing);
    // The caption sits directly under the frame, as wide as the frame and kCaptionHeight tall.
    captionPart = new ICaptionControl(plugin, IRECT(x, y + fh, x + fw, y + fh + kCaptionHeight), paramIdx,
                                      CaptionStyle(), true);
    graphics->AttachControl(knobPart);
    graphics->AttachControl(captionPart);

    greyed.store(false);
    SetRECT(IRECT(x, y, x + fw, y + fh + kCaptionHeight));
}

bool txKnob::RefreshParts(IGraphics&)
{
    const int x = position.x.load(std::memory_order_relaxed);
    const int y = position.y.load(std::memory_order_relaxed);
    // The parts are moved here rather than in MoveTo, so a move shows on the next refresh.
    knobPart->MoveKeepingSize(x, y);
    captionPart->MoveKeepingSize(x, y + frameRect.H());
    const bool grey = greyed.load();
    knobPart->GreyOut(grey);
    captionPart->GreyOut(grey);
    // Without a parameter the parts keep their values; the result is true either way.
    if (const IParam* param = GetParam()) {
        const double v = param->Normalized();
        knobPart->SetValueIfChanged(v);
        captionPart->SetValueIfChanged(v);
    }
    return true;
}

void txKnob::TakeValue(double value)
{
    captionPart->SetValueFromPlug(value);
    knobPart->SetValueFromPlug(value);
}

void txKnob::SetGreyedFlag(bool flag) { greyed.store(flag); }

void txKnob::MoveTo(int x, int y)
{
    position.x.store(x, std::memory_order_relaxed);
    position.y.store(y, std::memory_order_relaxed);
    // The knob's own rect keeps the frame's size plus the caption height.
    SetRECT(IRECT(x, y, x + frameRect.W(), y + frameRect.H() + kCaptionHeight));
}
