/*
 * Builds the fixtures the graphics tests share: fixed image records, a plug-in that logs what
 * reaches it, and PNG helpers. RecordingPlug's constructor defines six parameters. Its
 * notification overrides and ApplyParameterChange append text to events in call order, and Sets
 * filters that log down to the "set" lines that SetEvent formats. MakePng encodes pixels produced
 * by a callback. RegisterPng hands the encoded bytes to ImageRegistry while a static deque keeps
 * them alive, and RegisterTestImages registers every fixture image once per process.
 */
#include "graphics_test_support.h"

#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/PngCodec.h"

#include <cstdio>
#include <deque>
#include <stdexcept>

namespace gfxtest {

// Ids 9001 to 9009 are distinct, and frames is the count LoadIBitmap splits each image into: for
// example kStrip4 is 8 x 32, giving 4 frames of 8 rows.
const TestImage kBackground { 9001, "test/background.png", 1 };
const TestImage kStrip4 { 9002, "test/strip4.png", 4 };
const TestImage kStrip2 { 9003, "test/strip2.png", 2 };
const TestImage kHalfAlpha { 9004, "test/half-alpha.png", 1 };
const TestImage kMeter48 { 9005, "test/meter48.png", 48 };
const TestImage kHandle { 9006, "test/handle.png", 1 };
const TestImage kSolid { 9007, "test/solid.png", 1 };
const TestImage kSelector { 9008, "test/selector.png", 4 };
const TestImage kKnob80 { 9009, "test/knob80.png", 3 };

RecordingPlug::RecordingPlug()
    : IPlugBase(PlugIdentity { .paramCount = kParamCount, .channelIOList = "1-1 2-2" }, IPlugInstanceInfo {})
{
    GetParam(kOnOff)->DefineOnOff("Switch", true);
    IParam* routing = GetParam(kRouting);
    routing->DefineList("Routing", 0, 6);
    const char* orders[] = { "Dyn1 -> Eq -> Dyn2", "Dyn2 -> Eq -> Dyn1", "Eq -> Dyn1 -> Dyn2",
        "Eq -> Dyn2 -> Dyn1", "Dyn1 -> Dyn2 -> Eq", "Dyn2 -> Dyn1 -> Eq" };
    for (int i = 0; i < 6; ++i)
        routing->SetDisplayText(i, orders[i]);
    // The mouse test expects a linear mapping, which puts the 0 dB default at (0 - -60) / 90 =
    // 60/90 normalized.
    GetParam(kGain)->DefineReal("Gain", 0.0, -60.0, 30.0, 0.1, "dB");
    GetParam(kFreq)->DefineInteger("Freq", 20000, 2000, 20000, "Hz");
    GetParam(kQ)->DefineReal("Q", 0.5, 0.5, 5.0, 0.1);
    IParam* type = GetParam(kType);
    type->DefineList("Type", 0, 4);
    const char* types[] = { "VCA", "FET", "OPTO", "Expander" };
    for (int i = 0; i < 4; ++i)
        type->SetDisplayText(i, types[i]);
}

void RecordingPlug::ApplyParameterChange(int paramIdx)
{
    // In a user gesture this "apply" line lands after "begin" and before the matching "set" line.
    events.push_back("apply " + std::to_string(paramIdx));
}

std::vector<std::string> RecordingPlug::Sets() const
{
    std::vector<std::string> sets;
    for (const std::string& e : events) {
        // rfind from position 0 only tests a prefix, so this keeps "set 2 0.5625" and drops "apply
        // 2", "begin 2" and "end 2".
        if (e.rfind("set ", 0) == 0)
            sets.push_back(e);
    }
    return sets;
}

void RecordingPlug::NotifyHostBeginEdit(int paramIdx)
{
    events.push_back("begin " + std::to_string(paramIdx));
}

void RecordingPlug::NotifyHostParamValue(int paramIdx, double normalized)
{
    events.push_back(SetEvent(paramIdx, normalized));
}

void RecordingPlug::NotifyHostEndEdit(int paramIdx)
{
    events.push_back("end " + std::to_string(paramIdx));
}

std::string SetEvent(int paramIdx, double normalized)
{
    char text[64];
    // The %.4f format rounds to four decimals, so 2/3 becomes "set 5 0.6667". Expected strings
    // must be built through this same function to compare equal.
    std::snprintf(text, sizeof text, "set %d %.4f", paramIdx, normalized);
    return text;
}

std::vector<unsigned char> MakePng(int w, int h, const std::function<IColor(int, int)>& colour)
{
    // Casting to size_t before multiplying keeps w * h * 4 out of int range. Pixel (x, y) starts
    // at byte (y * w + x) * 4, so (3, 1) in an 8-wide image is at byte 44.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const IColor c = colour(x, y);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Each channel is converted to uint8_t, so a callback value above 255 wraps modulo
            // 256.
            p[0] = static_cast<std::uint8_t>(c.R);
            p[1] = static_cast<std::uint8_t>(c.G);
            p[2] = static_cast<std::uint8_t>(c.B);
            p[3] = static_cast<std::uint8_t>(c.A);
        }
    }
    std::vector<unsigned char> png;
    std::string error;
    // Rows are tightly packed at w * 4 bytes. An encoding failure throws, so no empty image is
    // ever registered.
    if (!EncodePng(rgba.data(), w, h, w * 4, &png, &error))
        throw std::runtime_error("cannot encode a test image: " + error);
    return png;
}

void RegisterPng(int id, const char* path, std::vector<unsigned char> bytes)
{
    // A deque never moves its existing elements on push_back, so data pointers already given to
    // the registry stay valid for the life of the process.
    static std::deque<std::vector<unsigned char>> kept;
    kept.push_back(std::move(bytes));
    // The registry gets a pointer into the kept buffer together with its size.
    ImageRegistry::Register({ id, path, kept.back().data(), kept.back().size() });
}

void RegisterTestImages()
{
    // A function-local static is initialised only once, so tests that each call RegisterTestImages
    // register every id a single time.
    static const bool registered = [] {
        // For example, pixel (10, 5) gets R 40 and G 20.
        RegisterPng(kBackground.id, kBackground.path,
            MakePng(64, 48, [](int x, int y) { return IColor(y == 0 ? 10 : 255, 4 * x, 4 * y, 50); }));
        const IColor strip4[]
            = { { 255, 255, 0, 0 }, { 255, 0, 255, 0 }, { 255, 0, 0, 255 }, { 255, 255, 255, 255 } };
        // Dividing y by 8 selects the frame colour: rows 0 to 7 are red, 8 to 15 green, 16 to 23
        // blue and 24 to 31 white.
        RegisterPng(kStrip4.id, kStrip4.path, MakePng(8, 32, [&](int, int y) { return strip4[y / 8]; }));
        RegisterPng(kStrip2.id, kStrip2.path, MakePng(8, 16, [](int, int y) {
            const int v = y < 8 ? 0 : 255;
            return IColor(255, v, v, v);
        }));
        RegisterPng(
            kHalfAlpha.id, kHalfAlpha.path, MakePng(8, 8, [](int, int) { return IColor(128, 200, 100, 0); }));
        // There are two rows per frame, so y / 2 is the frame index k and R = 5k, topping out at 5
        // * 47 = 235 for the last frame.
        RegisterPng(kMeter48.id, kMeter48.path,
            MakePng(2, 96, [](int, int y) { return IColor(255, 5 * (y / 2), 0, 0); }));
        RegisterPng(
            kHandle.id, kHandle.path, MakePng(18, 37, [](int, int) { return IColor(255, 255, 255, 0); }));
        RegisterPng(kSolid.id, kSolid.path, MakePng(8, 8, [](int, int) { return IColor(255, 40, 80, 120); }));
        // This is four frames of 64 rows, with R equal to the row, so frame k starts at R 64k.
        RegisterPng(
            kSelector.id, kSelector.path, MakePng(48, 256, [](int, int y) { return IColor(255, y, 0, 0); }));
        // This is three frames of 80 rows, with R taken from the column and G from the row.
        RegisterPng(kKnob80.id, kKnob80.path,
            MakePng(80, 240, [](int x, int y) { return IColor(255, x, y % 256, 0); }));
        return true;
    }();
    (void)registered;
}

} // namespace gfxtest
