// The panel of one dynamics module: background, four knobs, type selector, input and output
// faders, four VU meters with hold overlays, gain-reduction meter and hold indicator, on/off
// switch and move button. A plain record of control indices and pointers; the graphics
// context owns the controls.
#pragma once

#include <cstdint>

class IGraphics;
class IPlugBase;
class IControl;
class IBitmapControl;
class ISwitchControl;
class ISwitchFramesControl;
class ISwitchPopUpControl;
class IFaderControl;
class txKnob;

struct DynamicsPanel {
    // panelNumber 0 binds the first dynamics module's parameters, 1 the second's.
    DynamicsPanel(IPlugBase* plugin, IGraphics* graphics, int panelNumber);
    DynamicsPanel(const DynamicsPanel&) = delete;
    DynamicsPanel& operator=(const DynamicsPanel&) = delete;

    // Puts the panel's top-left corner at window pixel (x, y). The first call creates and
    // attaches the 20 controls; every later call moves the same controls (knobs through
    // txKnob::MoveTo), changing no value, grey state or dirty flag.
    void PlaceAt(int x, int y);

    // Greys the module's controls out (true) or in (false). The on/off switch, the move button
    // and the five hold indicators are never greyed; while optoLock is set the ratio, attack
    // and release knobs keep the grey state the type handler gave them.
    void SetGreyed(bool greyed);

    // Entries of partIndex.
    enum Part { kBackground, kOnOff, kTypeSelector, kInputFader, kOutputFader, kMoveButton,
                kThresholdKnob, kRatioKnob, kAttackKnob, kReleaseKnob, kPartCount };
    // Entries of paramIndex.
    enum Param { kThreshold, kRatio, kAttack, kRelease, kType, kOn, kInputGain, kOutputGain,
                 kRouting, kParamCount };
    // Entries of knobColumn.
    enum Column { kKnobTop, kKnobLeft, kKnobSpacing };

    // Control indices, 0 until created (index 0 is always the window background). meterIndex:
    // input VU left, right, output VU left, right, then their four hold overlays likewise.
    int32_t meterIndex[8] = {};
    int32_t grIndex = 0;
    int32_t grHoldIndex = 0;
    int32_t partIndex[kPartCount] = {};
    // Threshold, ratio, attack, release.
    txKnob* knobs[4] = {};
    // Set while the module's type is "OPTO"; kept by the parameter-change handler.
    bool optoLock = false;
    int32_t paramIndex[kParamCount];
    int32_t knobColumn[3] = {26, 12, 106};
    int32_t panelNumber;
    IGraphics* graphics;
    IPlugBase* plugin;

    IBitmapControl* background = nullptr;
    ISwitchControl* onOffSwitch = nullptr;
    ISwitchFramesControl* typeSelector = nullptr;
    ISwitchPopUpControl* moveButton = nullptr;
    IFaderControl* inputFader = nullptr;
    IFaderControl* outputFader = nullptr;
    IBitmapControl* meters[8] = {};
    IBitmapControl* grMeter = nullptr;
    IBitmapControl* grHold = nullptr;
};
