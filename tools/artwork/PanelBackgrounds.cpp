#include "tools/artwork/Backgrounds.h"
#include "tools/artwork/Geometry.h"
#include "tools/artwork/Print.h"

#include <array>
#include <cstddef>

namespace art {

namespace {

// Row of the label printed just above a control whose top edge is at top.
double LabelRowAbove(int top)
{
    return top - 7.0;
}

Surface PanelPlate(int w, int h, unsigned seed)
{
    Surface s(w, h);
    FillBrushedMetal(s, { 0.245, 0.252, 0.262 }, { 0.185, 0.190, 0.198 }, seed);
    return s;
}

// The section both panel kinds share: input and output meters with their
// faders between them, the VU scale on the right, the on/off and move labels.
struct MeterSection {
    std::array<int, 2> meterX;
    int faderX;
    int inputY;
    int outputY;
    Point onOff;
    Point move;
};

void DrawMeterSection(cairo_t* cr, const MeterSection& m)
{
    for (int y : { m.inputY, m.outputY }) {
        for (int x : m.meterX)
            DrawMeterWell(cr, x, y, kMeterWidth, kModuleMeterHeight);
        DrawFaderSlot(cr, m.faderX, y);
        DrawLevelScale(
            cr, ScaleKind::Vu, m.meterX[1] + kMeterWidth + 3.0, y, kModuleMeterHeight, ScaleSide::Right);
    }
    const double mid = (m.meterX[0] + m.meterX[1] + kMeterWidth) / 2.0;
    DrawSmallLabel(cr, "INPUT", mid, LabelRowAbove(m.inputY) - 1.0);
    DrawSmallLabel(cr, "OUTPUT", mid, LabelRowAbove(m.outputY) - 1.0);
    DrawSmallLabel(cr, "ON", m.onOff.x + 9.0, LabelRowAbove(m.onOff.y) - 1.0);
    DrawSmallLabel(cr, "MOVE", m.move.x + 14.5, LabelRowAbove(m.onOff.y) - 1.0);
}

// A thin engraved line, used to part the knob groups.
void DrawRule(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.5);
    cairo_stroke(cr);
    cairo_move_to(cr, x0 + 1.0, y0 + 1.0);
    cairo_line_to(cr, x1 + 1.0, y1 + 1.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.08);
    cairo_stroke(cr);
}

} // namespace

Surface RenderDynamicsBackground(int panelNumber)
{
    using namespace dynamics;
    const auto p = static_cast<std::size_t>(panelNumber);
    Surface s = PanelPlate(kWidth[p], kHeight[p], 200u + static_cast<unsigned>(panelNumber));
    Context cr(s);

    for (std::size_t k = 0; k < kKnobLabels.size(); ++k) {
        const int top = kKnobY + kKnobSpacing * static_cast<int>(k);
        DrawLabel(cr, kKnobLabels[k], kKnobX + kKnobSize / 2.0, LabelRowAbove(top));
    }

    DrawMeterWell(cr, kGrMeter.x, kGrMeter.y, kGrWidth, kGrHeight);
    DrawSmallLabel(cr, "GR", kGrMeter.x + kGrWidth / 2.0, kGrMeter.y - 7.0);
    DrawGainReductionScale(cr, kGrMeter.x, kGrMeter.y);
    SetFont(cr, kScaleSize, Weight::Regular);
    DrawText(cr, "dB", kGrMeter.x + kGrWidth / 2.0, kGrMeter.y + kGrHeight + 8.0, Align::Centre,
        palette::kPrintDim);

    DrawLabel(cr, "TYPE", kTypeSelector.x + kTypeWidth / 2.0, LabelRowAbove(kTypeSelector.y));
    DrawWell(
        cr, kTypeSelector.x - 1.0, kTypeSelector.y - 1.0, kTypeWidth + 2.0, kTypeRowHeight * 4 + 2.0, 3.0);

    DrawMeterSection(cr, { kMeterX, kFaderX, kInputY, kOutputY, kOnOff, kMove });
    DrawTitle(cr, panelNumber == 0 ? "DYNAMICS 1" : "DYNAMICS 2", 12.0, 441.0);

    DrawBevel(cr, kWidth[p], kHeight[p]);
    DrawCornerScrews(cr, kWidth[p], kHeight[p], 6.0, 3.5);
    return s;
}

Surface RenderEqBackground()
{
    using namespace eq;
    Surface s = PanelPlate(kWidth, kHeight, 300u);
    Context cr(s);

    const auto knobAt = [](std::size_t i) { return kKnobs[i].at; };
    const auto centreX = [&](std::size_t i) { return knobAt(i).x + kKnobSize / 2.0; };
    const auto label = [&](std::size_t i, const char* text) {
        DrawLabel(cr, text, centreX(i), LabelRowAbove(knobAt(i).y));
    };

    // Knob order as in Geometry.h: 0 high pass, 1-2 low shelf, 3-5 low mid,
    // 6-8 filter, 9-11 high mid, 12-13 high shelf, 14 low pass.
    label(0, "HI PASS");
    label(14, "LO PASS");

    // The three bell bands in columns of frequency, gain and Q.
    const std::array<const char*, 3> bandNames { "LOW MID", "FILTER", "HI MID" };
    for (std::size_t band = 0; band < 3; ++band) {
        const std::size_t first = 3 + band * 3;
        const double headerRow = knobAt(first).y - 30.0;
        SetFont(cr, 10.0, Weight::Bold);
        DrawPrint(cr, bandNames[band], centreX(first), headerRow, Align::Centre, palette::kAmber);
        label(first, "FREQ");
        label(first + 1, "GAIN");
        label(first + 2, "Q");
    }

    // The two shelves on the right: a header over each pair.
    SetFont(cr, 10.0, Weight::Bold);
    DrawPrint(cr, "HI SHELF", centreX(12), 10.0, Align::Centre, palette::kAmber);
    label(12, "FREQ");
    label(13, "GAIN");
    DrawPrint(cr, "LO SHELF", centreX(1), knobAt(1).y - 28.0, Align::Centre, palette::kAmber);
    label(1, "FREQ");
    label(2, "GAIN");

    // Rules parting the groups: under the pass filters, between the band
    // columns, before the shelves and before the meter section.
    DrawRule(cr, 8.0, 104.5, 182.0, 104.5);
    DrawRule(cr, 61.5, 112.0, 61.5, 400.0);
    DrawRule(cr, 125.5, 112.0, 125.5, 400.0);
    DrawRule(cr, 189.5, 8.0, 189.5, 412.0);
    DrawRule(cr, 254.5, 8.0, 254.5, 412.0);

    DrawMeterSection(cr, { kMeterX, kFaderX, kInputY, kOutputY, kOnOff, kMove });
    DrawTitle(cr, "EQUALISER", 12.0, 441.0);

    DrawBevel(cr, kWidth, kHeight);
    DrawCornerScrews(cr, kWidth, kHeight, 6.0, 3.5);
    return s;
}

} // namespace art
