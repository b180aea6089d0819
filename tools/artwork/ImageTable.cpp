/*
 * Holds the table of every generated image (id, output path, frame count, frame size) and the
 * renderer that draws each one. The adapters in the anonymous namespace turn the draw functions of
 * the knob, meter, switch and background code into one renderer signature. Most of them draw
 * through RenderStrip, which stacks the frames vertically. ImageById looks an entry up by id, and
 * ImageTable builds the whole list once and returns it by reference.
 */
#include "tools/artwork/ImageTable.h"

#include "tools/artwork/Backgrounds.h"
#include "tools/artwork/Geometry.h"
#include "tools/artwork/Knobs.h"
#include "tools/artwork/Meters.h"
#include "tools/artwork/Switches.h"

#include <cstdio>
#include <cstdlib>

namespace art {

namespace {

using Render = std::function<Surface(const ImageSpec&)>;

// Wraps a whole-image renderer that ignores the spec. The surface size comes from the renderer
// itself, so the table's frame size is not applied to it.
Render Single(Surface (*render)())
{
    return [render](const ImageSpec&) { return render(); };
}

// Passes the draw function straight to RenderStrip, which calls it once per frame with the frame
// index.
Render Frames(void (*draw)(cairo_t*, int))
{
    return [draw](const ImageSpec& spec) { return RenderStrip(spec, draw); };
}

// For draw functions that take no frame index: every frame of the strip gets the same drawing,
// which for the one-frame entries is a single image.
Render OneFrame(void (*draw)(cairo_t*))
{
    return
        [draw](const ImageSpec& spec) { return RenderStrip(spec, [draw](cairo_t* cr, int) { draw(cr); }); };
}

// Knob strips take their diameter from spec.frameWidth and their angle range from spec.frames; for
// example, entry 107 draws 180 frames 80 pixels wide. The inner lambda holds spec by reference and
// is used only during the RenderStrip call.
Render Knob(KnobStyle style)
{
    return [style](const ImageSpec& spec) {
        return RenderStrip(spec, [&spec, style](cairo_t* cr, int frame) {
            DrawKnobFrame(cr, spec.frameWidth, frame, spec.frames, style);
        });
    };
}

Render Button(ButtonFace face)
{
    return [face](const ImageSpec& spec) {
        return RenderStrip(spec, [&face](cairo_t* cr, int frame) { DrawButtonFrame(cr, frame, face); });
    };
}

// Hands the frame height to the draw function, so one function serves both the 200-pixel and the
// 160-pixel meters.
Render LevelMeter(void (*draw)(cairo_t*, int, int))
{
    return [draw](const ImageSpec& spec) {
        return RenderStrip(
            spec, [&spec, draw](cairo_t* cr, int frame) { draw(cr, frame, spec.frameHeight); });
    };
}

} // namespace

// Frame k occupies rows k*frameHeight up to (k+1)*frameHeight. For entry 107 the surface is 80 x
// 14400 and frame 3 starts at row 240. Saving, translating, clipping and restoring around each
// frame keeps a frame's drawing and its state changes (line width, source) from reaching the next
// frame.
Surface RenderStrip(const ImageSpec& spec, const std::function<void(cairo_t*, int)>& drawFrame)
{
    Surface s(spec.frameWidth, spec.frameHeight * spec.frames);
    Context cr(s);
    for (int frame = 0; frame < spec.frames; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, 0.0, static_cast<double>(spec.frameHeight) * frame);
        cairo_rectangle(cr, 0.0, 0.0, spec.frameWidth, spec.frameHeight);
        cairo_clip(cr);
        drawFrame(cr, frame);
        cairo_restore(cr);
    }
    return s;
}

const std::vector<ImageSpec>& ImageTable()
{
    static const Colour kOnLed = palette::kAmber;
    // Built once on the first call as a function-local static and returned by reference, so
    // references handed out by ImageById stay valid for the whole run. Fields follow ImageSpec:
    // id, path, frames, frameWidth, frameHeight, renderer.
    static const std::vector<ImageSpec> table {
        { 100, "resources/img/bkg.png", 1, 1024, 570, Single(RenderWindowBackground) },
        { 101, "resources/img/bkg-dynamics1.png", 1, 205, 464,
            Single([] { return RenderDynamicsBackground(0); }) },
        { 102, "resources/img/bkg-dynamics2.png", 1, 204, 466,
            Single([] { return RenderDynamicsBackground(1); }) },
        { 103, "resources/img/bkg-eq.png", 1, 338, 465, Single(RenderEqBackground) },
        { 104, "resources/img/module-move.png", 1, 29, 14, OneFrame(DrawModuleMove) },
        { 105, "resources/img/comp-mode-sel.png", 4, 48, 64, Frames(DrawTypeSelectorFrame) },
        { 106, "resources/img/fader-handle.png", 1, 18, 37, OneFrame(DrawFaderHandle) },
        { 107, "resources/img/black-knob-180.png", 180, 80, 80, Knob(KnobStyle::Black) },
        { 108, "resources/img/purple-knob-100.png", 100, 48, 48, Knob(KnobStyle::Purple) },
        { 109, "resources/img/green-knob-100.png", 100, 48, 48, Knob(KnobStyle::Green) },
        { 110, "resources/img/blue-knob-100.png", 100, 48, 48, Knob(KnobStyle::Blue) },
        { 111, "resources/img/yellow-knob-100.png", 100, 64, 64, Knob(KnobStyle::Yellow) },
        { 112, "resources/img/sat-button.png", 2, 80, 32, Button({ "SAT", "ANALOG", kOnLed }) },
        { 113, "resources/img/hiss-button.png", 2, 80, 32, Button({ "HISS", "ANALOG", kOnLed }) },
        { 114, "resources/img/hq-button.png", 2, 80, 32, Button({ "HQ", "2x", kOnLed }) },
        { 115, "resources/img/rev-button.png", 2, 80, 32, Button({ "\xC3\x98 REV", "PHASE", kOnLed }) },
        { 116, "resources/img/module-on-off.png", 1, 18, 20, OneFrame(DrawModuleOnOff) },
        { 117, "resources/img/vu-meter-200px-48.png", 48, 5, 200, LevelMeter(DrawLevelMeterFrame) },
        { 118, "resources/img/vu-meter-160px-48.png", 48, 5, 160, LevelMeter(DrawLevelMeterFrame) },
        { 119, "resources/img/gr-meter-21.png", 21, 16, 290, Frames(DrawGainReductionFrame) },
        { 120, "resources/img/gr-meter-peak-hold-21.png", 21, 16, 290, Frames(DrawGainReductionHoldFrame) },
        { 121, "resources/img/auto-button.png", 2, 80, 32, Button({ "AUTO", "GAIN", palette::kLedGreen }) },
        { 122, "resources/img/bypass-button.png", 2, 80, 32, Button({ "BYPASS", "", palette::kLedRed }) },
        { 123, "resources/img/vu-meter-peak-hold-200px-48.png", 48, 5, 200, LevelMeter(DrawLevelHoldFrame) },
        { 124, "resources/img/vu-meter-peak-hold-160px-48.png", 48, 5, 160, LevelMeter(DrawLevelHoldFrame) },
    };
    return table;
}

const ImageSpec& ImageById(int id)
{
    // Linear search in table order, so with duplicate ids the first entry wins. An unknown id ends
    // the program with status 1 instead of returning.
    for (const ImageSpec& spec : ImageTable())
        if (spec.id == id)
            return spec;
    std::fprintf(stderr, "no image %d\n", id);
    std::exit(1);
}

} // namespace art
