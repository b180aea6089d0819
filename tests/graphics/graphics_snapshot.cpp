// Draws a small synthetic editor (background, knob strip, switches, a fader, a greyed control,
// text and a caption) on an off-screen surface and writes it as a PNG, then reads the file back
// and checks that it holds exactly the surface.
//
// Usage: graphics_snapshot <output.png>
#include "graphics_test_support.h"

#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IFaderControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/graphics/IKnobMultiControl.h"
#include "platform/graphics/ISwitchControl.h"
#include "platform/graphics/ITextControl.h"
#include "platform/graphics/PngCodec.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace gfxtest;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    RegisterTestImages();
    // A gradient background with a grid, 240 x 160.
    RegisterPng(9900, "snapshot/background.png", MakePng(240, 160, [](int x, int y) {
        const bool grid = x % 40 == 0 || y % 40 == 0;
        return grid ? IColor(255, 90, 90, 110) : IColor(255, 30 + x / 4, 30 + y / 4, 60);
    }));

    RecordingPlug plug;
    IGraphics g(&plug, 240, 160);
    g.AttachBackground(9900, "snapshot/background.png");
    const auto load = [&](const TestImage& i) { return g.LoadIBitmap(i.id, i.path, i.frames); };

    // Four-frame strip at each of its values, left to right.
    for (int k = 0; k < 4; ++k) {
        IControl* c = new IBitmapControl(&plug, 10 + 12 * k, 10, load(kStrip4));
        g.AttachControl(c);
        c->SetValueFromPlug(k / 3.0);
    }
    // Half-transparent square over the strip, then the same greyed.
    g.AttachControl(new IBitmapControl(&plug, 14, 12, load(kHalfAlpha)));
    IControl* greyed = new IBitmapControl(&plug, 70, 10, load(kStrip4));
    g.AttachControl(greyed);
    greyed->GreyOut(true);
    // Knob (frame 1 of 3), two-frame switch on, fader at 0.25.
    IControl* knob = new IKnobMultiControl(&plug, 100, 10, kGain, load(kKnob80));
    g.AttachControl(knob);
    knob->SetValueFromPlug(0.5);
    IControl* sw = new ISwitchControl(&plug, 10, 30, kOnOff, load(kStrip2));
    g.AttachControl(sw);
    sw->SetValueFromPlug(1.0);
    IControl* fader = new IFaderControl(&plug, 200, 0, 160, kGain, load(kHandle));
    g.AttachControl(fader);
    fader->SetValueFromPlug(0.25);
    // White centred label and a grey caption of the gain parameter under the knob.
    g.AttachControl(
        new ITextControl(&plug, IRECT(10, 130, 90, 142), IText(12, IColor(255, 255, 255, 255)), "v3.1.3"));
    g.AttachControl(
        new ICaptionControl(&plug, IRECT(100, 90, 180, 102), kGain, IText(12, IColor(255, 180, 180, 180))));

    g.DrawAll();
    for (const std::string& problem : g.Problems())
        std::fprintf(stderr, "problem: %s\n", problem.c_str());

    std::string error;
    if (!g.WritePng(argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> bytes(
        (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedImage back;
    if (!DecodePng(bytes.data(), bytes.size(), &back, &error)) {
        std::fprintf(stderr, "cannot read back %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const Surface& s = g.GetSurface();
    const bool same = back.width == s.Width() && back.height == s.Height()
        && std::memcmp(back.rgba.data(), s.Pixels(), back.rgba.size()) == 0;
    if (!same || !g.Problems().empty()) {
        std::fprintf(stderr, "%s does not hold the surface as drawn\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s (%d x %d)\n", argv[1], s.Width(), s.Height());
    return 0;
}
