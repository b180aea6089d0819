/*
 * Draws LED-ladder meter frames and maps meter values to pixel rows for the printed scales.
 * LadderSegment is the one source of segment geometry: the draw functions place their LEDs with
 * it, and LevelMeterRow and GainReductionRow use the same spans, so scale marks line up with
 * segment centres. Full frames light segments 1 to frame. Hold frames draw a single paler segment
 * and leave everything else transparent, to act as an overlay.
 */
#include "tools/artwork/Meters.h"

#include "tools/artwork/Geometry.h"
#include "tools/artwork/Painter.h"

#include <cmath>

namespace art {

namespace {

// One frame per lit count, from none up to all segments, hence one segment fewer than frames.
constexpr int kLevelSegments = kMeterFrames - 1;
constexpr int kGrSegments = kGrFrames - 1;
constexpr double kUnlit = 0.16; // brightness of a dark LED

// Green up to -6 dBFS on the peak scale (about -1.5 VU), yellow up to 0 VU, red above.
Colour LevelSegmentColour(int segment)
{
    // Segments 41 and up are red, 35 to 40 yellow, and 1 to 34 green.
    if (segment > 40)
        return palette::kLedRed;
    if (segment > 34)
        return palette::kLedYellow;
    return palette::kLedGreen;
}

void FillSegment(cairo_t* cr, double x, double w, const Span& rows, double gap, const Colour& c)
{
    // The height is shortened by gap, which leaves a dark row at the bottom of each segment.
    cairo_rectangle(cr, x, rows.top, w, rows.bottom - rows.top - gap);
    SetColour(cr, c);
    cairo_fill(cr);
}

// A lit LED gets a brighter core so that it reads as glowing.
void FillLitSegment(cairo_t* cr, double x, double w, const Span& rows, double gap, const Colour& c)
{
    FillSegment(cr, x, w, rows, gap, c);
    // The 5-pixel level meters get a 1-pixel inset; the 10-pixel gain-reduction LEDs get 2 pixels.
    const double inset = w > 6.0 ? 2.0 : 1.0;
    cairo_rectangle(cr, x + inset, rows.top, w - 2.0 * inset, rows.bottom - rows.top - gap);
    SetColour(cr, Mix(c, { 1.0, 1.0, 1.0 }, 0.35));
    cairo_fill(cr);
}

} // namespace

Span LadderSegment(int segment, int segments, int height, bool fromTop)
{
    const double pitch = static_cast<double>(height) / segments;
    // Rounding both edges makes neighbours share an edge with no gap or overlap. With height 200
    // and 47 segments the pitch is about 4.26, so segment 1 spans 0..4 and segment 47 spans
    // 196..200. Counted bottom-up, these become 196..200 and 0..4.
    const double near = std::round((segment - 1) * pitch);
    const double far = std::round(segment * pitch);
    if (fromTop)
        return { near, far };
    return { height - far, height - near };
}

double LevelMeterRow(double v, int height)
{
    // A v of 0.5 on 47 segments gives 23.5, which rounds to segment 24.
    const int segment = static_cast<int>(std::lround(v * kLevelSegments));
    if (segment <= 0)
        return height;
    const Span s = LadderSegment(segment, kLevelSegments, height, false);
    // The - 1 takes the centre of the last pixel row rather than the exclusive edge, so span 0..4
    // gives 1.5.
    return (s.top + s.bottom - 1.0) / 2.0;
}

double GainReductionRow(int segment)
{
    const Span s = LadderSegment(segment, kGrSegments, kGrHeight, true);
    return (s.top + s.bottom) / 2.0;
}

double VuMeterValue(double vu)
{
    // -12 VU maps to 0 and +2 VU maps to 1; 0 VU gives about 0.857.
    return (vu + 12.0) / 14.0;
}
double PeakMeterValue(double dbfs)
{
    // -24 dBFS maps to 0, 0 dBFS to 1, and -6 dBFS to 0.75.
    return (dbfs + 24.0) / 24.0;
}

void DrawLevelMeterFrame(cairo_t* cr, int frame, int height)
{
    cairo_rectangle(cr, 0, 0, kMeterWidth, height);
    cairo_set_source_rgb(cr, 0.03, 0.03, 0.035);
    cairo_fill(cr);
    for (int segment = 1; segment <= kLevelSegments; ++segment) {
        const Span rows = LadderSegment(segment, kLevelSegments, height, false);
        const Colour c = LevelSegmentColour(segment);
        if (segment <= frame)
            FillLitSegment(cr, 0.0, kMeterWidth, rows, 1.0, c);
        else
            FillSegment(cr, 0.0, kMeterWidth, rows, 1.0, Scale(c, kUnlit));
    }
}

void DrawLevelHoldFrame(cairo_t* cr, int frame, int height)
{
    if (frame == 0)
        return; // a held value of 0 shows nothing
    const Span rows = LadderSegment(frame, kLevelSegments, height, false);
    FillSegment(cr, 0.0, kMeterWidth, rows, 1.0, Mix(LevelSegmentColour(frame), { 1.0, 1.0, 1.0 }, 0.45));
}

void DrawGainReductionFrame(cairo_t* cr, int frame)
{
    RoundedRect(cr, 0, 0, kGrWidth, kGrHeight, 2.0);
    cairo_set_source_rgb(cr, 0.03, 0.03, 0.035);
    cairo_fill(cr);
    for (int segment = 1; segment <= kGrSegments; ++segment) {
        Span rows = LadderSegment(segment, kGrSegments, kGrHeight, true);
        // Moves each top edge down 2 pixels. This clears the rounded top and, together with the
        // bottom gap, leaves 3 dark rows between LEDs.
        rows.top += 2.0;
        if (segment <= frame)
            FillLitSegment(cr, 3.0, kGrWidth - 6.0, rows, 1.0, palette::kAmber);
        else
            FillSegment(cr, 3.0, kGrWidth - 6.0, rows, 1.0, Scale(palette::kAmber, kUnlit));
    }
}

void DrawGainReductionHoldFrame(cairo_t* cr, int frame)
{
    if (frame == 0)
        return;
    Span rows = LadderSegment(frame, kGrSegments, kGrHeight, true);
    rows.top += 2.0;
    // Uses the same rows as segment `frame` of DrawGainReductionFrame, in a paler amber.
    FillSegment(cr, 3.0, kGrWidth - 6.0, rows, 1.0, Mix(palette::kAmber, { 1.0, 1.0, 0.8 }, 0.55));
}

} // namespace art
