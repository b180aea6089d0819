/*
 * Renders the main window background as one surface. It lays down brushed metal, then a well for
 * the panel bay, grooves and print for the two side columns, a rule above the lower strip and the
 * product name. The bevel and corner screws go last, so nothing covers them.
 */
#include "tools/artwork/Backgrounds.h"
#include "tools/artwork/Geometry.h"
#include "tools/artwork/Print.h"

#include <array>

namespace art {

namespace {

// One side column: gain knob label, meter wells, meter scales and names.
void DrawSideColumn(
    cairo_t* cr, const char* name, Point knob, const std::array<int, 2>& peakX, const std::array<int, 2>& vuX)
{
    using namespace window;
    // The label is centred over the knob, 11 pixels above its top.
    DrawLabel(cr, name, knob.x + kGainKnobSize / 2.0, knob.y - 11.0);

    for (int x : peakX)
        DrawMeterWell(cr, x, kMeterTop, kMeterWidth, kMainMeterHeight);
    for (int x : vuX)
        DrawMeterWell(cr, x, kMeterTop, kMeterWidth, kMainMeterHeight);
    // Scale figures are centred in the gap between the two columns: with columns at 20 and 40 and
    // a width of 8, the gap runs from 28 to 40 and the figures stand at 34.
    const double peakMid = (peakX[0] + kMeterWidth + peakX[1]) / 2.0;
    const double vuMid = (vuX[0] + kMeterWidth + vuX[1]) / 2.0;
    DrawLevelScale(cr, ScaleKind::Peak, peakMid, kMeterTop, kMainMeterHeight, ScaleSide::Centre);
    DrawLevelScale(cr, ScaleKind::Vu, vuMid, kMeterTop, kMainMeterHeight, ScaleSide::Centre);
    // Meter names sit 11 pixels below the meters, with the dBFS unit 10 pixels under the peak
    // name.
    const double nameRow = kMeterTop + kMainMeterHeight + 11.0;
    DrawSmallLabel(cr, "PEAK", peakMid, nameRow);
    DrawSmallLabel(cr, "VU", vuMid, nameRow);
    SetFont(cr, kScaleSize, Weight::Regular);
    DrawText(cr, "dBFS", peakMid, nameRow + 10.0, Align::Centre, palette::kPrintDim);
}

// A groove framing a side column, engraved into the metal.
void DrawGroove(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_set_line_width(cr, 1.0);
    // A dark stroke, and a light one offset a pixel down and right, make the groove look cut into
    // the plate.
    RoundedRect(cr, x + 0.5, y + 0.5, w, h, 6.0);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.55);
    cairo_stroke(cr);
    RoundedRect(cr, x + 1.5, y + 1.5, w, h, 6.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.07);
    cairo_stroke(cr);
}

void DrawProductName(cairo_t* cr, double x, double centreY)
{
    SetFont(cr, 26.0, Weight::Bold);
    // The width of the bold word with its trailing space sets where the regular word starts, so
    // the two read as one line.
    const double makerWidth = TextWidth(cr, "Tarvix ");
    DrawPrint(cr, "Tarvix ", x, centreY, Align::Left, palette::kPrint);
    SetFont(cr, 26.0, Weight::Regular);
    DrawPrint(cr, "Duskline", x + makerWidth, centreY, Align::Left, palette::kAmber);
    SetFont(cr, 8.0, Weight::Bold);
    DrawPrint(cr, "ANALOGUE  CHANNEL  STRIP", x + 1.0, centreY + 20.0, Align::Left, palette::kPrintDim);
}

} // namespace

Surface RenderWindowBackground()
{
    using namespace window;
    Surface s(kWidth, kHeight);
    FillBrushedMetal(s, { 0.190, 0.195, 0.205 }, { 0.135, 0.138, 0.145 }, 100u);
    Context cr(s);

    // The bay in which the module panels sit and move.
    DrawWell(
        cr, kBayLeft - 5.0, kBayTop - 5.0, kBayRight - kBayLeft + 10.0, kBayBottom - kBayTop + 10.0, 4.0);

    DrawGroove(cr, 12.0, 12.0, 104.0, 460.0);
    DrawGroove(cr, 908.0, 12.0, 104.0, 460.0);
    DrawSideColumn(cr, "INPUT", kInputGainKnob, kInputPeakX, kInputVuX);
    DrawSideColumn(cr, "OUTPUT", kOutputGainKnob, kOutputPeakX, kOutputVuX);

    // A rule above the strip of master switches and the name plate.
    cairo_set_line_width(cr, 1.0);
    // The half-pixel rows keep both 1-pixel lines sharp, with the dark line on top and a faint
    // light line under it.
    cairo_move_to(cr, 12.0, 496.5);
    cairo_line_to(cr, kWidth - 12.0, 496.5);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.55);
    cairo_stroke(cr);
    cairo_move_to(cr, 12.0, 497.5);
    cairo_line_to(cr, kWidth - 12.0, 497.5);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.07);
    cairo_stroke(cr);
    DrawProductName(cr, 140.0, 520.0);

    DrawBevel(cr, kWidth, kHeight);
    DrawCornerScrews(cr, kWidth, kHeight, 8.0, 4.5);
    return s;
}

} // namespace art
