// The parts every module panel has besides its own: the background, the eight meters with
// their hold overlays, the on/off switch, the module-move button and the input and output
// faders; and the placement rule of all panel controls: the first placement creates and
// attaches a control, every later one moves the same control. Each panel states its own parts
// and offsets; the order of its calls is its attach order.
#pragma once

#include "editor/ImageTable.h"
#include "editor/txKnob.h"
#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IFaderControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/graphics/ISwitchControl.h"

#include <concepts>
#include <cstdint>

struct PanelOffset {
    int x;
    int y;
};

// Where a panel kind puts the shared parts, as offsets from its origin.
struct SharedPartOffsets {
    // Input VU left, right, output VU left, right; each hold overlay sits on its meter.
    PanelOffset meters[4];
    PanelOffset onOff;
    PanelOffset moveButton;
    PanelOffset inputFader;
    PanelOffset outputFader;
};

// A panel record that keeps the shared parts under the names both panels use.
template <class Panel>
concept ModulePanelRecord = requires(Panel& p) {
    { p.plugin } -> std::convertible_to<IPlugBase*>;
    { p.graphics } -> std::convertible_to<IGraphics*>;
    { p.background } -> std::same_as<IBitmapControl*&>;
    { p.meters[0] } -> std::same_as<IBitmapControl*&>;
    { p.meterIndex[0] } -> std::same_as<int32_t&>;
    { p.onOffSwitch } -> std::same_as<ISwitchControl*&>;
    { p.moveButton } -> std::same_as<ISwitchPopUpControl*&>;
    { p.inputFader } -> std::same_as<IFaderControl*&>;
    { p.outputFader } -> std::same_as<IFaderControl*&>;
    { p.partIndex[Panel::kBackground] } -> std::same_as<int32_t&>;
    { p.partIndex[Panel::kOnOff] } -> std::same_as<int32_t&>;
    { p.partIndex[Panel::kMoveButton] } -> std::same_as<int32_t&>;
    { p.partIndex[Panel::kInputFader] } -> std::same_as<int32_t&>;
    { p.partIndex[Panel::kOutputFader] } -> std::same_as<int32_t&>;
    { p.paramIndex[Panel::kOn] } -> std::convertible_to<int>;
    { p.paramIndex[Panel::kRouting] } -> std::convertible_to<int>;
    { p.paramIndex[Panel::kInputGain] } -> std::convertible_to<int>;
    { p.paramIndex[Panel::kOutputGain] } -> std::convertible_to<int>;
};

// One placement of one panel with its origin at window pixel (x, y). Every call runs the same
// rule; a move changes no value, grey state or dirty flag. Images are looked up in the graphics
// context's cache, so a move allocates nothing.
template <ModulePanelRecord Panel>
class ModulePanelParts {
public:
    static constexpr int kFaderLength = 160;

    ModulePanelParts(Panel& panel, const SharedPartOffsets& offsets, int x, int y)
        : panel_(panel)
        , offsets_(offsets)
        , x_(x)
        , y_(y)
    {
    }

    IBitmap Load(const EditorImages::Image& image) const
    {
        return panel_.graphics->LoadIBitmap(image.id, image.path, image.frames, false);
    }

    // While index is 0 the control does not exist yet: make(left, top) builds it, it is
    // attached, and its pointer and index are kept. Otherwise it moves: a knob through
    // txKnob::MoveTo, any other control keeping its size.
    template <class Control, class Make>
    void Place(Control*& control, int32_t& index, PanelOffset offset, Make make)
    {
        const int left = x_ + offset.x;
        const int top = y_ + offset.y;
        if (index == 0) {
            control = make(left, top);
            index = panel_.graphics->AttachControl(control);
        } else {
            MoveControl(control, left, top);
        }
    }

    // A knob attaches its two parts itself before it is attached.
    void Knob(txKnob*& knob, int32_t& index, const EditorImages::Image& image, int param, PanelOffset offset)
    {
        Place(knob, index, offset, [&](int left, int top) {
            return new txKnob(panel_.plugin, left, top, param, image.id, image.path, image.frames,
                              panel_.graphics);
        });
    }

    void Background(const EditorImages::Image& image)
    {
        const IBitmap bitmap = Load(image);
        Place(panel_.background, panel_.partIndex[Panel::kBackground], {0, 0},
              [&](int left, int top) { return new IBitmapControl(panel_.plugin, left, top, bitmap); });
    }

    // The four plain meters, then the four hold overlays; the strips are loaded on creation only.
    void Meters()
    {
        IBitmap strips[2];
        if (panel_.meterIndex[0] == 0) {
            strips[0] = Load(EditorImages::kModuleMeter);
            strips[1] = Load(EditorImages::kModuleMeterHold);
        }
        for (int i = 0; i < 8; ++i) {
            Place(panel_.meters[i], panel_.meterIndex[i], offsets_.meters[i % 4], [&](int left, int top) {
                return new IBitmapControl(panel_.plugin, left, top, strips[i / 4]);
            });
        }
    }

    void OnOff()
    {
        const IBitmap bitmap = Load(EditorImages::kModuleOnOff);
        const int param = panel_.paramIndex[Panel::kOn];
        Place(panel_.onOffSwitch, panel_.partIndex[Panel::kOnOff], offsets_.onOff,
              [&](int left, int top) { return new ISwitchControl(panel_.plugin, left, top, param, bitmap); });
    }

    void MoveButton()
    {
        const IBitmap bitmap = Load(EditorImages::kModuleMove);
        const int param = panel_.paramIndex[Panel::kRouting];
        Place(panel_.moveButton, panel_.partIndex[Panel::kMoveButton], offsets_.moveButton,
              [&](int left, int top) {
                  return new ISwitchPopUpControl(panel_.plugin, left, top, param, bitmap);
              });
    }

    // Input fader, then output fader, sharing one handle image.
    void Faders()
    {
        const IBitmap handle = Load(EditorImages::kFaderHandle);
        const int inputParam = panel_.paramIndex[Panel::kInputGain];
        const int outputParam = panel_.paramIndex[Panel::kOutputGain];
        Place(panel_.inputFader, panel_.partIndex[Panel::kInputFader], offsets_.inputFader,
              [&](int left, int top) {
                  return new IFaderControl(panel_.plugin, left, top, kFaderLength, inputParam, handle);
              });
        Place(panel_.outputFader, panel_.partIndex[Panel::kOutputFader], offsets_.outputFader,
              [&](int left, int top) {
                  return new IFaderControl(panel_.plugin, left, top, kFaderLength, outputParam, handle);
              });
    }

private:
    static void MoveControl(IControl* control, int left, int top) { control->MoveKeepingSize(left, top); }
    static void MoveControl(txKnob* knob, int left, int top) { knob->MoveTo(left, top); }

    Panel& panel_;
    const SharedPartOffsets& offsets_;
    int x_;
    int y_;
};

// The shared parts a panel greys with itself: the four plain meters and both faders. The hold
// overlays, the on/off switch and the move button are never greyed.
template <ModulePanelRecord Panel>
void GreyOutMetersAndFaders(Panel& panel, bool greyed)
{
    for (int i = 0; i < 4; ++i)
        panel.meters[i]->GreyOut(greyed);
    panel.inputFader->GreyOut(greyed);
    panel.outputFader->GreyOut(greyed);
}
