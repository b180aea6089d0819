// The editor's main window: background, version label, the 16 main meters, the two gain knobs
// and seven switches, and the three module panels, which it places by the routing order.
// Built once inside the plug-in's constructor; a plain record of control indices and the
// panel records afterwards. The graphics context owns every control.
#pragma once

#include "editor/DynamicsPanel.h"
#include "editor/EqPanel.h"

#include <cstdint>

class IGraphics;
class IPlugBase;

struct EditorLayout {
    // Entries of meterIndex.
    enum Meter {
        kInputPeakL, kInputPeakR, kInputPeakHoldL, kInputPeakHoldR,
        kInputVuL, kInputVuR, kInputVuHoldL, kInputVuHoldR,
        kOutputPeakL, kOutputPeakR, kOutputPeakHoldL, kOutputPeakHoldR,
        kOutputVuL, kOutputVuR, kOutputVuHoldL, kOutputVuHoldR,
        kMeterCount
    };

    // Attaches every control of the main window to graphics (which must be empty), then
    // creates the panel records and places each once. Call exactly once per graphics context.
    EditorLayout(IPlugBase* plugin, IGraphics* graphics);
    EditorLayout(const EditorLayout&) = delete;
    EditorLayout& operator=(const EditorLayout&) = delete;

    // Places the three panels left to right in the chain order of a "Routing" value
    // (0..5); any other value lays them out as 0. Moves only, creates nothing.
    void ApplyRouting(int order);

    IGraphics* graphics;
    EqPanel eqPanel;
    // Entry 0 shows the first dynamics module, entry 1 the second.
    DynamicsPanel dynamicsPanels[2];
    // Control indices of the main meters; written from the audio thread by index, never
    // changed after construction.
    int32_t meterIndex[kMeterCount];
    IPlugBase* plugin;
};
