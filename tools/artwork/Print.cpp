/*
 * Draws the printed marks that backgrounds carry around controls: labels, titles, meter wells,
 * level and gain-reduction scales, fader slots and corner screws. Scale figures take their rows
 * from LevelMeterRow and GainReductionRow. Fader ticks take theirs from FaderIndexRow, which
 * truncates the handle position the same way the preview's Fader does, so the print lines up with
 * the moving images.
 */
#include "tools/artwork/Print.h"

#include "tools/artwork/Geometry.h"
#include "tools/artwork/Meters.h"
#include "tools/artwork/Painter.h"

#include <cmath>
#include <string>

namespace art {

namespace {

// Fader parameters run from -40 to +15 dB; the handle's index line is 18 rows
// below its top edge, which sits at trunc(123 * (1 - v)) below the track top.
constexpr double kFaderMinDb = -40.0;
constexpr double kFaderMaxDb = 15.0;
constexpr int kFaderTravel = kFaderLength - kFaderHandleHeight;
constexpr int kHandleIndexRow = 18;

// Maps dB linearly to 0..1 and then to the index line's row: -40 dB gives travel + 18, and +15 dB
// gives 18.
double FaderIndexRow(double db)
{
    const double v = (db - kFaderMinDb) / (kFaderMaxDb - kFaderMinDb);
    return std::trunc(kFaderTravel * (1.0 - v)) + kHandleIndexRow;
}

std::string Signed(int value)
{
    // Only positive values get a sign added, so the VU scale reads +2, 0, -3 and so on.
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

} // namespace

void DrawLabel(cairo_t* cr, const char* text, double centreX, double centreY)
{
    SetFont(cr, kLabelSize, Weight::Bold);
    DrawPrint(cr, text, centreX, centreY, Align::Centre, palette::kPrint);
}

void DrawSmallLabel(cairo_t* cr, const char* text, double centreX, double centreY)
{
    SetFont(cr, kSmallLabelSize, Weight::Bold);
    DrawPrint(cr, text, centreX, centreY, Align::Centre, palette::kPrint);
}

void DrawTitle(cairo_t* cr, const char* text, double x, double centreY)
{
    // The bar is 3 wide and 12 tall, centred on centreY; the text starts 7 pixels from x, which
    // leaves a 4-pixel gap.
    cairo_rectangle(cr, x, centreY - 6.0, 3.0, 12.0);
    SetColour(cr, palette::kAmber);
    cairo_fill(cr);
    SetFont(cr, kTitleSize, Weight::Bold);
    DrawPrint(cr, text, x + 7.0, centreY, Align::Left, palette::kPrint);
}

void DrawMeterWell(cairo_t* cr, double x, double top, double width, double height)
{
    // The well is one pixel larger on every side, so its rim surrounds the meter image and does
    // not cover it.
    DrawWell(cr, x - 1.0, top - 1.0, width + 2.0, height + 2.0, 1.0);
}

void DrawLevelScale(cairo_t* cr, ScaleKind kind, double x, double top, int height, ScaleSide side)
{
    SetFont(cr, kScaleSize, Weight::Regular);
    // Figures on the left of a column are right-aligned so they end at x; those on the right start
    // at x.
    const Align align = side == ScaleSide::Left ? Align::Right
        : side == ScaleSide::Right              ? Align::Left
                                                : Align::Centre;
    const auto print = [&](double v, const std::string& text) {
        const double row = top + LevelMeterRow(v, height);
        DrawText(cr, text, x, row, align, palette::kPrintDim);
    };
    if (kind == ScaleKind::Vu) {
        for (int vu : { 2, 0, -3, -6, -9, -12 })
            print(VuMeterValue(vu), Signed(vu));
    } else {
        for (int db : { 0, -3, -6, -9, -12, -18, -24 })
            print(PeakMeterValue(db), std::to_string(db));
    }
}

void DrawGainReductionScale(cairo_t* cr, double x, double top)
{
    SetFont(cr, kScaleSize, Weight::Regular);
    cairo_set_line_width(cr, 1.0);
    for (int db = 2; db <= 20; db += 2) {
        const double row = top + GainReductionRow(db);
        // Flooring and then adding 0.5 puts the 1-pixel tick on a pixel centre, so it stays sharp.
        cairo_move_to(cr, x + kGrWidth + 1.0, std::floor(row) + 0.5);
        cairo_line_to(cr, x + kGrWidth + 4.0, std::floor(row) + 0.5);
        SetColour(cr, palette::kPrintDim);
        cairo_stroke(cr);
        DrawText(cr, std::to_string(db), x + kGrWidth + 6.0, row, Align::Left, palette::kPrintDim);
    }
}

void DrawFaderSlot(cairo_t* cr, double x, double top)
{
    const double centre = x + kFaderWidth / 2.0;
    cairo_set_line_width(cr, 1.0);
    // The ticks on each side stop 3 pixels from the centre, which leaves room for the slot well
    // drawn after them.
    for (double db : { 15.0, 10.0, 5.0, 0.0, -10.0, -20.0, -40.0 }) {
        const double row = top + FaderIndexRow(db) + 0.5;
        // The 0 dB tick is longer and printed brighter than the others.
        const double reach = db == 0.0 ? 8.0 : 5.5;
        cairo_move_to(cr, centre - reach, row);
        cairo_line_to(cr, centre - 3.0, row);
        cairo_move_to(cr, centre + 3.0, row);
        cairo_line_to(cr, centre + reach, row);
        SetColour(cr, db == 0.0 ? palette::kPrint : palette::kPrintDim);
        cairo_stroke(cr);
    }
    // The well runs from the index row at +15 dB to the one at -40 dB, with 4 pixels to spare at
    // each end.
    DrawWell(cr, centre - 1.5, top + kHandleIndexRow - 4.0, 3.0, kFaderTravel + 8.0, 1.5);
}

void DrawCornerScrews(cairo_t* cr, double w, double h, double inset, double radius)
{
    DrawScrew(cr, inset, inset, radius);
    DrawScrew(cr, w - inset, inset, radius);
    DrawScrew(cr, inset, h - inset, radius);
    DrawScrew(cr, w - inset, h - inset, radius);
}

} // namespace art
