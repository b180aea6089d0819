// LED-ladder meters: the level meters and their hold overlays (47 segments,
// frame k lights k segments, counted from the bottom) and the gain-reduction
// meter and its hold (20 segments, counted from the top). Also tells the
// backgrounds where a meter value sits, so that their scales match the LEDs.
#pragma once

#include <cairo.h>

namespace art {

struct Span {
    double top;
    double bottom; // exclusive
};

// Rows of segment `segment` (1-based) of a ladder of `segments` in a column of
// `height` pixels; bottom-up ladders count from the bottom edge.
Span LadderSegment(int segment, int segments, int height, bool fromTop);
// Row at the middle of the segment that lights last for the meter value v (0..1)
// on a bottom-up level meter of the given height; v 0 gives the bottom edge.
double LevelMeterRow(double v, int height);
// Row at the middle of segment `segment` of the top-down gain-reduction meter.
double GainReductionRow(int segment);

void DrawLevelMeterFrame(cairo_t* cr, int frame, int height);
void DrawLevelHoldFrame(cairo_t* cr, int frame, int height);
void DrawGainReductionFrame(cairo_t* cr, int frame);
void DrawGainReductionHoldFrame(cairo_t* cr, int frame);

// Meter values of the scales printed beside the meters.
double VuMeterValue(double vu); // VU relative to 0 VU (-18 dBFS): (vu + 12) / 14
double PeakMeterValue(double dbfs); // (dBFS + 24) / 24

} // namespace art
