// Shared fixtures of the graphics tests: a plug-in base that records what reaches it, a small
// parameter set, and synthetic images registered under fixed ids.
#pragma once

#include "platform/graphics/IGraphicsTypes.h"
#include "platform/iplug/IPlugBase.h"

#include <functional>
#include <string>
#include <vector>

namespace gfxtest {

// Parameters of RecordingPlug.
enum Param {
    kOnOff, // on/off, default on
    kRouting, // list of the six order texts, default 0
    kGain, // real -60..30 dB, step 0.1, default 0
    kFreq, // integer 2000..20000 Hz, default 20000
    kQ, // real 0.5..5, no unit, default 0.5
    kType, // list "VCA", "FET", "OPTO", "Expander", default 0
    kParamCount
};

// Records every parameter change and every host notification, in order, as text:
// "apply 2", "begin 2", "set 2 0.5", "end 2".
class RecordingPlug : public IPlugBase {
public:
    RecordingPlug();
    void ApplyParameterChange(int paramIdx) override;
    std::vector<std::string> events;
    // Only the "set" events.
    std::vector<std::string> Sets() const;

protected:
    void NotifyHostBeginEdit(int paramIdx) override;
    void NotifyHostParamValue(int paramIdx, double normalized) override;
    void NotifyHostEndEdit(int paramIdx) override;
};

std::string SetEvent(int paramIdx, double normalized);

// Synthetic images, registered with the image registry on first use.
struct TestImage {
    int id;
    const char* path;
    int frames;
};
// 64 x 48 background: pixel (x, y) is R 4x, G 4y, B 50, alpha 255 except row 0 (alpha 10).
extern const TestImage kBackground;
// 4 frames of 8 x 8, opaque: red, green, blue, white.
extern const TestImage kStrip4;
// 2 frames of 8 x 8, opaque: black, white.
extern const TestImage kStrip2;
// 1 frame of 8 x 8: R 200, G 100, B 0, alpha 128.
extern const TestImage kHalfAlpha;
// 48 frames of 2 x 2, opaque: frame k has R = 5k, G 0, B 0.
extern const TestImage kMeter48;
// 1 frame of 8 x 8, opaque: R 40, G 80, B 120.
extern const TestImage kSolid;
// Fader handle, 1 frame of 18 x 37, opaque yellow.
extern const TestImage kHandle;
// Type selector: 4 frames of 48 x 64.
extern const TestImage kSelector;
// Knob: 3 frames of 80 x 80.
extern const TestImage kKnob80;
void RegisterTestImages();

// Encodes a w x h image whose pixel (x, y) is colour(x, y).
std::vector<unsigned char> MakePng(int w, int h, const std::function<IColor(int, int)>& colour);
// Registers bytes under id and path; the bytes are kept for the life of the process.
void RegisterPng(int id, const char* path, std::vector<unsigned char> bytes);

} // namespace gfxtest
