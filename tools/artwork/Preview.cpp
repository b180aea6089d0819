/*
 * Builds the preview by pasting single frames of the rendered image strips onto one canvas the
 * size of the window, then writes it as PNG. Composer renders each image once, on first use, and
 * clips one frame out of the cached strip; knob, meter and fader helpers are built on Paste.
 * WritePreview paints the window background first and controls and panels after it, so later
 * pastes cover earlier ones. The panel helpers offset every control from a panel origin.
 */
#include "tools/artwork/Preview.h"

#include "tools/artwork/Geometry.h"
#include "tools/artwork/ImageTable.h"
#include "tools/artwork/PngFile.h"

#include <array>
#include <cstddef>
#include <map>

namespace art {

namespace {

// Draws onto a context it does not own, which must outlive it; rendered strips stay in images_
// until the Composer goes away.
class Composer {
public:
    explicit Composer(cairo_t* cr)
        : cr_(cr)
    {
    }

    // Pastes frame `frame` of image `id` with its top-left corner at (x, y).
    void Paste(int id, int frame, int x, int y)
    {
        const ImageSpec& spec = ImageById(id);
        auto found = images_.find(id);
        // Strips are keyed by id, so the next paste of the same image reuses the surface.
        if (found == images_.end())
            found = images_.emplace(id, spec.render(spec)).first;
        cairo_save(cr_);
        cairo_rectangle(cr_, x, y, spec.frameWidth, spec.frameHeight);
        cairo_clip(cr_);
        // Frames are stacked vertically, so shifting the strip up brings the wanted frame under
        // the clip: frame 3 of a 50-row strip puts rows 150 to 199 at y to y + 49.
        cairo_set_source_surface(
            cr_, found->second.get(), x, y - static_cast<double>(frame) * spec.frameHeight);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    // A knob with its caption strip below, as the knob control shows it.
    void Knob(int id, int frame, Point at, const char* caption)
    {
        const ImageSpec& spec = ImageById(id);
        Paste(id, frame, at.x, at.y);
        SetFont(cr_, 12.0, Weight::Regular);
        // The caption is centred on the knob horizontally and in a kCaptionHeight strip just below
        // it vertically.
        DrawText(cr_, caption, at.x + spec.frameWidth / 2.0, at.y + spec.frameHeight + kCaptionHeight / 2.0,
            Align::Centre, { 180 / 255.0, 180 / 255.0, 180 / 255.0 });
    }

    // Meter, its hold overlay, at a left and right column.
    void MeterPair(int meterId, int holdId, int x0, int x1, int y, int level)
    {
        Paste(meterId, level, x0, y);
        // The right column shows a level two frames lower than the left, and each hold overlay
        // sits a few frames above its meter's frame.
        Paste(holdId, level + 4, x0, y);
        Paste(meterId, level - 2, x1, y);
        Paste(holdId, level + 3, x1, y);
    }

    // The handle's top edge stands trunc(travel * (1 - v)) below the track top.
    void Fader(int x, int y, double v)
    {
        // Truncation matches the slot ticks in Print.cpp; for a travel of 123 rows and v = 40/55,
        // the top sits trunc(123 × 15/55) = trunc(33.5) = 33 rows down.
        Paste(106, 0, x, y + static_cast<int>((kFaderLength - kFaderHandleHeight) * (1.0 - v)));
    }

private:
    cairo_t* cr_;
    std::map<int, Surface> images_;
};

// The fader runs from -40 to +15 dB, so 0 dB lies 40 of the 55 dB up the range.
constexpr double kFaderAtZeroDb = 40.0 / 55.0;

void ComposeDynamicsPanel(Composer& c, int panelNumber, Point o)
{
    using namespace dynamics;
    // The two dynamics panels differ in their background image and in which type selector frame is
    // shown.
    c.Paste(panelNumber == 0 ? 101 : 102, 0, o.x, o.y);
    for (int y : { kInputY, kOutputY }) {
        c.MeterPair(118, 124, o.x + kMeterX[0], o.x + kMeterX[1], o.y + y, y == kInputY ? 32 : 27);
        c.Fader(o.x + kFaderX, o.y + y, kFaderAtZeroDb);
    }
    c.Paste(116, 0, o.x + kOnOff.x, o.y + kOnOff.y);
    c.Paste(105, panelNumber == 0 ? 0 : 2, o.x + kTypeSelector.x, o.y + kTypeSelector.y);
    c.Paste(119, 6, o.x + kGrMeter.x, o.y + kGrMeter.y);
    c.Paste(120, 9, o.x + kGrMeter.x, o.y + kGrMeter.y);
    c.Paste(104, 0, o.x + kMove.x, o.y + kMove.y);
    const std::array<int, 4> frames { 99, 0, 0, 0 };
    const std::array<const char*, 4> captions { "0.0 dB", "1.0 ", "1.0 ms", "100.0 ms" };
    for (std::size_t k = 0; k < 4; ++k)
        c.Knob(
            111, frames[k], { o.x + kKnobX, o.y + kKnobY + kKnobSpacing * static_cast<int>(k) }, captions[k]);
}

void ComposeEqPanel(Composer& c, Point o)
{
    using namespace eq;
    c.Paste(103, 0, o.x, o.y);
    for (int y : { kInputY, kOutputY }) {
        c.MeterPair(118, 124, o.x + kMeterX[0], o.x + kMeterX[1], o.y + y, y == kInputY ? 30 : 31);
        c.Fader(o.x + kFaderX, o.y + y, kFaderAtZeroDb);
    }
    c.Paste(116, 0, o.x + kOnOff.x, o.y + kOnOff.y);
    c.Paste(104, 0, o.x + kMove.x, o.y + kMove.y);
    // Default values in knob order, as frames and caption texts.
    const std::array<int, 15> frames { 0, 0, 50, 17, 50, 0, 89, 50, 0, 43, 50, 0, 0, 50, 99 };
    const std::array<const char*, 15> captions { "20.0 Hz", "30.0 Hz", "0.0 dB", "400 Hz", "0.0 dB", "0.5 ",
        "8000 Hz", "0.0 dB", "0.5 ", "2000 Hz", "0.0 dB", "0.5 ", "1500 Hz", "0.0 dB", "20000 Hz" };
    // The frame and caption arrays hold 15 entries, so kKnobs must not be longer.
    for (std::size_t i = 0; i < kKnobs.size(); ++i) {
        // Frequency and gain knobs each have their own image; every other kind shares a third one.
        const int id = kKnobs[i].kind == KnobKind::Frequency ? 110
            : kKnobs[i].kind == KnobKind::Gain               ? 109
                                                             : 108;
        c.Knob(id, frames[i], { o.x + kKnobs[i].at.x, o.y + kKnobs[i].at.y }, captions[i]);
    }
}

} // namespace

bool WritePreview(const std::string& path)
{
    using namespace window;
    Surface canvas(kWidth, kHeight);
    Context cr(canvas);
    Composer c(cr);

    c.Paste(100, 0, 0, 0);
    SetFont(cr, 12.0, Weight::Regular);
    // The label is centred between entries 0 and 2 of kVersionLabel horizontally and between
    // entries 1 and 3 vertically.
    DrawText(cr, "v3.1.3", (kVersionLabel[0] + kVersionLabel[2]) / 2.0,
        (kVersionLabel[1] + kVersionLabel[3]) / 2.0, Align::Centre, { 1.0, 1.0, 1.0 });
    c.MeterPair(117, 123, kInputPeakX[0], kInputPeakX[1], kMeterTop, 38);
    c.MeterPair(117, 123, kInputVuX[0], kInputVuX[1], kMeterTop, 30);
    c.MeterPair(117, 123, kOutputPeakX[0], kOutputPeakX[1], kMeterTop, 40);
    c.MeterPair(117, 123, kOutputVuX[0], kOutputVuX[1], kMeterTop, 33);
    c.Knob(107, 119, kInputGainKnob, "0.0 dB");
    c.Knob(107, 119, kOutputGainKnob, "0.0 dB");
    c.Paste(121, 0, kAutoInput.x, kAutoInput.y);
    c.Paste(121, 1, kAutoOutput.x, kAutoOutput.y);
    c.Paste(112, 1, kSaturation.x, kSaturation.y);
    c.Paste(113, 1, kHiss.x, kHiss.y);
    c.Paste(115, 0, kRevPhase.x, kRevPhase.y);
    c.Paste(114, 0, kOversampling.x, kOversampling.y);
    c.Paste(122, 0, kBypass.x, kBypass.y);

    ComposeDynamicsPanel(c, 0, kDynamics1Origin);
    ComposeEqPanel(c, kEqOrigin);
    ComposeDynamicsPanel(c, 1, kDynamics2Origin);
    return WriteRgbaPng(canvas.get(), path);
}

} // namespace art
