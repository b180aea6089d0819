// Where the editor puts its controls, in window pixels for the main window and
// as offsets from the panel origin for the panels. The backgrounds print their
// labels and scales around these rectangles and leave the rectangles bare; the
// preview puts the control images on them.
#pragma once

#include <array>

namespace art {

struct Point {
    int x;
    int y;
};

// Shared by every knob: the caption strip under the knob image.
inline constexpr int kCaptionHeight = 12;

// Meters: 48-frame ladders of 47 segments; the gain-reduction meter 21 frames, 20 segments.
inline constexpr int kMeterFrames = 48;
inline constexpr int kMeterWidth = 5;
inline constexpr int kMainMeterHeight = 200;
inline constexpr int kModuleMeterHeight = 160;
inline constexpr int kGrFrames = 21;
inline constexpr int kGrWidth = 16;
inline constexpr int kGrHeight = 290;

// Buttons of the main window: 80 x 32, two frames.
inline constexpr int kButtonWidth = 80;
inline constexpr int kButtonHeight = 32;

// Faders: 18 wide, a 160-pixel track, a handle of 37 rows.
inline constexpr int kFaderWidth = 18;
inline constexpr int kFaderLength = 160;
inline constexpr int kFaderHandleHeight = 37;

namespace window {
inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 570;
inline constexpr int kGainKnobSize = 80;
inline constexpr Point kInputGainKnob { 24, 45 };
inline constexpr Point kOutputGainKnob { 919, 45 };
inline constexpr Point kAutoInput { 24, 148 };
inline constexpr Point kAutoOutput { 919, 148 };
inline constexpr Point kRevPhase { 24, 181 };
inline constexpr Point kBypass { 600, 510 };
inline constexpr Point kSaturation { 701, 510 };
inline constexpr Point kHiss { 807, 510 };
inline constexpr Point kOversampling { 911, 510 };
inline constexpr int kMeterTop = 223;
inline constexpr std::array<int, 2> kInputPeakX { 29, 53 };
inline constexpr std::array<int, 2> kInputVuX { 72, 94 };
inline constexpr std::array<int, 2> kOutputPeakX { 924, 948 };
inline constexpr std::array<int, 2> kOutputVuX { 967, 989 };
// The version label's rectangle (left, top, right, bottom).
inline constexpr std::array<int, 4> kVersionLabel { 22, 527, 80, 537 };
// Panel origins for the default module order; panels move between x 127 and
// x 561 + 338, always at y 16, so the window prints nothing in that bay.
inline constexpr Point kDynamics1Origin { 127, 16 };
inline constexpr Point kEqOrigin { 343, 16 };
inline constexpr Point kDynamics2Origin { 693, 16 };
inline constexpr int kBayLeft = 127;
inline constexpr int kBayRight = 561 + 338;
inline constexpr int kBayTop = 16;
inline constexpr int kBayBottom = 16 + 466;
} // namespace window

namespace dynamics {
inline constexpr std::array<int, 2> kWidth { 205, 204 };
inline constexpr std::array<int, 2> kHeight { 464, 466 };
inline constexpr int kKnobSize = 64;
inline constexpr int kKnobX = 12;
inline constexpr int kKnobY = 26;
inline constexpr int kKnobSpacing = 106;
inline constexpr std::array<const char*, 4> kKnobLabels { "THRESHOLD", "RATIO", "ATTACK", "RELEASE" };
inline constexpr Point kTypeSelector { 84, 344 };
inline constexpr int kTypeWidth = 48;
inline constexpr int kTypeRowHeight = 16;
inline constexpr std::array<const char*, 4> kTypeNames { "VCA", "FET", "OPTO", "Expander" };
inline constexpr Point kGrMeter { 88, 13 };
inline constexpr std::array<int, 2> kMeterX { 134, 167 };
inline constexpr int kFaderX = 145;
inline constexpr int kInputY = 37;
inline constexpr int kOutputY = 252;
inline constexpr Point kOnOff { 139, 439 };
inline constexpr Point kMove { 166, 440 };
} // namespace dynamics

namespace eq {
inline constexpr int kWidth = 338;
inline constexpr int kHeight = 465;
inline constexpr int kKnobSize = 48;
enum class KnobKind { Frequency, Gain, Q };
struct Knob {
    Point at;
    KnobKind kind;
};
// In the panel's knob order: high pass, low shelf (freq, gain), low mid
// (freq, gain, Q), filter (freq, gain, Q), high mid (freq, gain, Q), high
// shelf (freq, gain), low pass.
inline constexpr std::array<Knob, 15> kKnobs { {
    { { 36, 32 }, KnobKind::Frequency },
    { { 197, 247 }, KnobKind::Frequency },
    { { 197, 339 }, KnobKind::Gain },
    { { 6, 153 }, KnobKind::Frequency },
    { { 6, 245 }, KnobKind::Gain },
    { { 6, 338 }, KnobKind::Q },
    { { 70, 153 }, KnobKind::Frequency },
    { { 70, 245 }, KnobKind::Gain },
    { { 70, 338 }, KnobKind::Q },
    { { 134, 153 }, KnobKind::Frequency },
    { { 134, 245 }, KnobKind::Gain },
    { { 134, 338 }, KnobKind::Q },
    { { 197, 33 }, KnobKind::Frequency },
    { { 197, 128 }, KnobKind::Gain },
    { { 101, 32 }, KnobKind::Frequency },
} };
inline constexpr std::array<int, 2> kMeterX { 266, 299 };
inline constexpr int kFaderX = 276;
inline constexpr int kInputY = 37;
inline constexpr int kOutputY = 252;
inline constexpr Point kOnOff { 270, 439 };
inline constexpr Point kMove { 297, 440 };
} // namespace eq

} // namespace art
