// The equaliser's panel: background, fifteen band knobs, input and output faders, four VU
// meters with hold overlays, on/off switch and move button. A plain record of control
// indices and pointers; the graphics context owns the controls.
#pragma once

#include <cstdint>

class IGraphics;
class IPlugBase;
class IBitmapControl;
class ISwitchControl;
class ISwitchPopUpControl;
class IFaderControl;
class txKnob;

struct EqPanel {
    static constexpr int kKnobCount = 15;

    EqPanel(IPlugBase* plugin, IGraphics* graphics);
    EqPanel(const EqPanel&) = delete;
    EqPanel& operator=(const EqPanel&) = delete;

    // Puts the panel's top-left corner at window pixel (x, y). The first call creates and
    // attaches the 28 controls; every later call moves the same controls (knobs through
    // txKnob::MoveTo), changing no value, grey state or dirty flag.
    void PlaceAt(int x, int y);

    // Greys the equaliser's controls out (true) or in (false). The on/off switch, the move
    // button and the four hold overlays are never greyed.
    void SetGreyed(bool greyed);

    // Entries of partIndex before the knobs; knob k is at kFirstKnob + k.
    enum Part { kBackground, kOnOff, kInputFader, kOutputFader, kMoveButton, kFirstKnob,
                kPartCount = kFirstKnob + kKnobCount };
    // Entries of paramIndex after the knobs'.
    enum Param { kOn = kKnobCount, kInputGain, kOutputGain, kRouting, kParamCount };

    // Control indices, 0 until created (index 0 is always the window background). meterIndex:
    // input VU left, right, output VU left, right, then their four hold overlays likewise.
    int32_t meterIndex[8] = {};
    int32_t partIndex[kPartCount] = {};
    // High-pass freq; low-shelf freq, gain; low-mid freq, gain, Q; filter freq, gain, Q;
    // high-mid freq, gain, Q; high-shelf freq, gain; low-pass freq.
    txKnob* knobs[kKnobCount] = {};
    int32_t paramIndex[kParamCount];
    IGraphics* graphics;
    IPlugBase* plugin;

    ISwitchControl* onOffSwitch = nullptr;
    ISwitchPopUpControl* moveButton = nullptr;
    IBitmapControl* background = nullptr;
    IFaderControl* inputFader = nullptr;
    IFaderControl* outputFader = nullptr;
    IBitmapControl* meters[8] = {};
};
