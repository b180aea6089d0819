// The editor's 25 filmstrip images: id, path, frame count and the size of one frame. Every
// part of the editor loads its images from these constants, and only from here.
#pragma once

namespace EditorImages {

// A filmstrip: frames stacked vertically, top frame first, so the strip is frameWidth wide
// and frameHeight * frames high.
struct Image {
    int id;
    const char* path;
    int frames;
    int frameWidth;
    int frameHeight;
};

inline constexpr Image kBackground{100, "resources/img/bkg.png", 1, 1024, 570};
inline constexpr Image kDynamics1Background{101, "resources/img/bkg-dynamics1.png", 1, 205, 464};
inline constexpr Image kDynamics2Background{102, "resources/img/bkg-dynamics2.png", 1, 204, 466};
inline constexpr Image kEqBackground{103, "resources/img/bkg-eq.png", 1, 338, 465};
inline constexpr Image kModuleMove{104, "resources/img/module-move.png", 1, 29, 14};
inline constexpr Image kCompModeSelector{105, "resources/img/comp-mode-sel.png", 4, 48, 64};
inline constexpr Image kFaderHandle{106, "resources/img/fader-handle.png", 1, 18, 37};
inline constexpr Image kBlackKnob{107, "resources/img/black-knob-180.png", 180, 80, 80};
inline constexpr Image kPurpleKnob{108, "resources/img/purple-knob-100.png", 100, 48, 48};
inline constexpr Image kGreenKnob{109, "resources/img/green-knob-100.png", 100, 48, 48};
inline constexpr Image kBlueKnob{110, "resources/img/blue-knob-100.png", 100, 48, 48};
inline constexpr Image kYellowKnob{111, "resources/img/yellow-knob-100.png", 100, 64, 64};
inline constexpr Image kSatButton{112, "resources/img/sat-button.png", 2, 80, 32};
inline constexpr Image kHissButton{113, "resources/img/hiss-button.png", 2, 80, 32};
inline constexpr Image kHqButton{114, "resources/img/hq-button.png", 2, 80, 32};
inline constexpr Image kRevButton{115, "resources/img/rev-button.png", 2, 80, 32};
inline constexpr Image kModuleOnOff{116, "resources/img/module-on-off.png", 1, 18, 20};
inline constexpr Image kMainMeter{117, "resources/img/vu-meter-200px-48.png", 48, 5, 200};
inline constexpr Image kModuleMeter{118, "resources/img/vu-meter-160px-48.png", 48, 5, 160};
inline constexpr Image kGrMeter{119, "resources/img/gr-meter-21.png", 21, 16, 290};
inline constexpr Image kGrMeterHold{120, "resources/img/gr-meter-peak-hold-21.png", 21, 16, 290};
inline constexpr Image kAutoButton{121, "resources/img/auto-button.png", 2, 80, 32};
inline constexpr Image kBypassButton{122, "resources/img/bypass-button.png", 2, 80, 32};
inline constexpr Image kMainMeterHold{123, "resources/img/vu-meter-peak-hold-200px-48.png", 48, 5, 200};
inline constexpr Image kModuleMeterHold{124, "resources/img/vu-meter-peak-hold-160px-48.png", 48, 5, 160};

// All images in id order (entry i has id 100 + i).
inline constexpr Image kAll[] = {
    kBackground,  kDynamics1Background, kDynamics2Background, kEqBackground, kModuleMove,
    kCompModeSelector, kFaderHandle, kBlackKnob, kPurpleKnob, kGreenKnob,
    kBlueKnob, kYellowKnob, kSatButton, kHissButton, kHqButton,
    kRevButton, kModuleOnOff, kMainMeter, kModuleMeter, kGrMeter,
    kGrMeterHold, kAutoButton, kBypassButton, kMainMeterHold, kModuleMeterHold,
};
inline constexpr int kCount = static_cast<int>(sizeof(kAll) / sizeof(kAll[0]));
static_assert(kCount == 25);

} // namespace EditorImages
