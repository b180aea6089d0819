// The editor's knob: an invisible coordinator over two framework controls, a multi-frame knob
// part and a caption part (value and unit) underneath it. The knob keeps both parts at its
// position, hands them its grey state and keeps their values in step with the parameter, all
// at its next draw pass; the panels move the whole knob with one call.
#pragma once

#include "platform/graphics/IBitmap.h"
#include "platform/graphics/IControl.h"
#include "platform/graphics/IGraphicsTypes.h"

#include <atomic>
#include <cstdint>

class IGraphics;
class IKnobMultiControl;
class ICaptionControl;
class IPlugBase;

class txKnob : public IControl {
public:
    static constexpr int kCaptionHeight = 12;

    // Loads the knob strip (frames stacked vertically), then creates and attaches the knob part
    // and the caption part, in that order. The caller attaches the txKnob itself right after,
    // so the list holds knob part, caption part, knob. The knob's own mouse target is empty:
    // every click reaches a part.
    txKnob(IPlugBase* plugin, int x, int y, int paramIdx, int imageId, const char* imagePath, int frames,
           IGraphics* graphics);

    // Framework entry points, each a thin forward to the named operation below.
    bool Draw(IGraphics& graphics) override { return RefreshParts(graphics); }
    void SetValueFromPlug(double value) override { TakeValue(value); }
    void GreyOut(bool greyed) override { SetGreyedFlag(greyed); }
    // The knob shows nothing of its own: the draw pass runs RefreshParts whenever the knob is
    // marked, and the parts' own pictures decide what is repainted.
    bool HasPicture() const override { return false; }

    // On every draw of the knob: moves both parts to the knob's position, greys them with the
    // knob's flag (marking both dirty), then sets each part to the parameter's normalised
    // position where it differs, which sends that value once as a user edit. Draws nothing
    // itself; always true. Allocates nothing.
    bool RefreshParts(IGraphics& graphics);
    // A value pushed by the plug-in side, handed to the caption part, then the knob part.
    void TakeValue(double value);
    // Stores the grey state only; the parts take it at the next draw pass.
    void SetGreyedFlag(bool greyed);
    // Puts the knob's top-left corner at (x, y): the drawing rectangle follows at once, the
    // mouse target stays empty, the parts follow at the next draw pass. Requests no redraw.
    virtual void MoveTo(int x, int y);

    // Position and grey state are set by the parameter-change handler (under the plug-in's lock,
    // on whichever thread applies the change) and read by the draw pass on the editor's thread.
    struct Position {
        std::atomic<int32_t> x;
        std::atomic<int32_t> y;
    };

    IKnobMultiControl* knobPart = nullptr;
    ICaptionControl* captionPart = nullptr;
    int32_t paramIndex;
    Position position;
    std::atomic<bool> greyed {false};
    IBitmap image;
    // One knob frame at the construction position; only its width and height are used later.
    IRECT frameRect;
};
