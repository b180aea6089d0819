// Expected geometry of the two panel kinds, as offsets from the panel origin, and checks that
// every control of a panel stands where its origin puts it.
#pragma once

#include "editor/DynamicsPanel.h"
#include "editor/EqPanel.h"
#include "editor/txKnob.h"
#include "platform/graphics/IControl.h"
#include "platform/graphics/IGraphics.h"

#include <gtest/gtest.h>

#include <string>

namespace editor_test {

// One expected control. The what text labels failures and also marks knob parts and captions by
// its suffix.
struct ControlAt {
    std::string what;
    int index;     // control index
    IRECT offsets; // drawing rectangle relative to the panel origin
};

// Moves both corners by the panel origin.
inline IRECT Shifted(const IRECT& r, int x, int y) { return IRECT(r.L + x, r.T + y, r.R + x, r.B + y); }

// The meters and their hold markers share the same rectangles, as do the gain-reduction bar and
// its hold.
inline std::vector<ControlAt> DynamicsControls(const DynamicsPanel& p)
{
    using P = DynamicsPanel;
    std::vector<ControlAt> rows = {
        {"background", p.partIndex[P::kBackground], {0, 0, p.panelNumber == 0 ? 205 : 204, p.panelNumber == 0 ? 464 : 466}},
        {"input VU L", p.meterIndex[0], {134, 37, 139, 197}},
        {"input VU R", p.meterIndex[1], {167, 37, 172, 197}},
        {"output VU L", p.meterIndex[2], {134, 252, 139, 412}},
        {"output VU R", p.meterIndex[3], {167, 252, 172, 412}},
        {"input hold L", p.meterIndex[4], {134, 37, 139, 197}},
        {"input hold R", p.meterIndex[5], {167, 37, 172, 197}},
        {"output hold L", p.meterIndex[6], {134, 252, 139, 412}},
        {"output hold R", p.meterIndex[7], {167, 252, 172, 412}},
        {"on/off", p.partIndex[P::kOnOff], {139, 439, 157, 459}},
        {"type selector", p.partIndex[P::kTypeSelector], {84, 344, 132, 408}},
        {"input fader", p.partIndex[P::kInputFader], {145, 37, 163, 197}},
        {"output fader", p.partIndex[P::kOutputFader], {145, 252, 163, 412}},
        {"gain reduction", p.grIndex, {88, 13, 104, 303}},
        {"gain-reduction hold", p.grHoldIndex, {88, 13, 104, 303}},
        {"move button", p.partIndex[P::kMoveButton], {166, 440, 195, 454}},
    };
    // Names in the order kThresholdKnob + k indexes the knobs.
    const char* knobNames[4] = {"threshold", "ratio", "attack", "release"};
    for (int k = 0; k < 4; ++k) {
        // The knobs are stacked 106 px apart: tops at 26, 132, 238 and 344. Each is a 64 px
        // graphic with a 12 px caption, 76 px in all.
        const int top = 26 + 106 * k;
        const int idx = p.partIndex[P::kThresholdKnob + k];
        // The knob's graphic part is expected two indices before the knob and its caption one
        // before it, so they must be added in that order.
        rows.push_back({std::string(knobNames[k]) + " knob part", idx - 2, {12, top, 76, top + 64}});
        rows.push_back({std::string(knobNames[k]) + " caption", idx - 1, {12, top + 64, 76, top + 76}});
        rows.push_back({std::string(knobNames[k]) + " knob", idx, {12, top, 76, top + 76}});
    }
    return rows;
}

inline std::vector<ControlAt> EqControls(const EqPanel& p)
{
    using P = EqPanel;
    std::vector<ControlAt> rows = {
        {"background", p.partIndex[P::kBackground], {0, 0, 338, 465}},
        {"input VU L", p.meterIndex[0], {266, 37, 271, 197}},
        {"input VU R", p.meterIndex[1], {299, 37, 304, 197}},
        {"output VU L", p.meterIndex[2], {266, 252, 271, 412}},
        {"output VU R", p.meterIndex[3], {299, 252, 304, 412}},
        {"input hold L", p.meterIndex[4], {266, 37, 271, 197}},
        {"input hold R", p.meterIndex[5], {299, 37, 304, 197}},
        {"output hold L", p.meterIndex[6], {266, 252, 271, 412}},
        {"output hold R", p.meterIndex[7], {299, 252, 304, 412}},
        {"on/off", p.partIndex[P::kOnOff], {270, 439, 288, 459}},
        {"move button", p.partIndex[P::kMoveButton], {297, 440, 326, 454}},
        {"input fader", p.partIndex[P::kInputFader], {276, 37, 294, 197}},
        {"output fader", p.partIndex[P::kOutputFader], {276, 252, 294, 412}},
    };
    struct Knob {
        const char* name;
        int x, y;
    };
    // The entries follow kFirstKnob + k order, which is not the order on screen. Each knob is a 48
    // px square with a 12 px caption below, 60 px tall in all.
    const Knob knobs[P::kKnobCount] = {
        {"high-pass freq", 36, 32},   {"low-shelf freq", 197, 247}, {"low-shelf gain", 197, 339},
        {"low-mid freq", 6, 153},     {"low-mid gain", 6, 245},     {"low-mid Q", 6, 338},
        {"filter freq", 70, 153},     {"filter gain", 70, 245},     {"filter Q", 70, 338},
        {"high-mid freq", 134, 153},  {"high-mid gain", 134, 245},  {"high-mid Q", 134, 338},
        {"high-shelf freq", 197, 33}, {"high-shelf gain", 197, 128}, {"low-pass freq", 101, 32},
    };
    for (int k = 0; k < P::kKnobCount; ++k) {
        const Knob& kn = knobs[k];
        const int idx = p.partIndex[P::kFirstKnob + k];
        rows.push_back({std::string(kn.name) + " knob part", idx - 2, {kn.x, kn.y, kn.x + 48, kn.y + 48}});
        rows.push_back({std::string(kn.name) + " caption", idx - 1, {kn.x, kn.y + 48, kn.x + 48, kn.y + 60}});
        rows.push_back({std::string(kn.name) + " knob", idx, {kn.x, kn.y, kn.x + 48, kn.y + 60}});
    }
    return rows;
}

// Every control of the rows stands at origin + its offsets. The knob parts are checked only
// when partsFollowed: they follow their knob at its next draw pass. Mouse targets equal the
// drawing rectangles, except a txKnob's, which stays empty.
inline void ExpectControlsAt(const IGraphics& gfx, const std::vector<ControlAt>& rows, int x, int y,
                             bool partsFollowed = true)
{
    for (const ControlAt& row : rows) {
        SCOPED_TRACE(row.what);
        const IControl* control = gfx.GetControl(row.index);
        ASSERT_NE(control, nullptr);
        // dynamic_cast picks out txKnob controls, whose mouse target is checked differently.
        const bool isKnob = dynamic_cast<const txKnob*>(control) != nullptr;
        // Parts are found by name, so the row texts must keep these suffixes. A plain " knob" row
        // matches neither.
        const bool isPart = row.what.find(" knob part") != std::string::npos ||
                            row.what.find(" caption") != std::string::npos;
        // Parts are skipped when their knob has not yet had its draw pass since the move.
        if (isPart && !partsFollowed)
            continue;
        EXPECT_EQ(control->GetRECT(), Shifted(row.offsets, x, y));
        // A txKnob's target must be an empty IRECT. Every other control's target equals its
        // drawing rectangle.
        EXPECT_EQ(control->GetTargetRECT(), isKnob ? IRECT() : control->GetRECT());
    }
}

} // namespace editor_test
