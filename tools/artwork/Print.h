// Print on the backgrounds around the controls: meter wells and their scales,
// fader slots with their ticks, corner screws and the label style.
#pragma once

#include <cairo.h>

#include <initializer_list>

namespace art {

// Label print sizes in pixels.
inline constexpr double kLabelSize = 9.0;
inline constexpr double kSmallLabelSize = 8.0;
inline constexpr double kScaleSize = 7.5;
inline constexpr double kTitleSize = 13.0;

void DrawLabel(cairo_t* cr, const char* text, double centreX, double centreY);
void DrawSmallLabel(cairo_t* cr, const char* text, double centreX, double centreY);
// A panel title: bold print with an accent bar to its left, x is the left edge.
void DrawTitle(cairo_t* cr, const char* text, double x, double centreY);

// Recessed surround of a meter column whose image covers (x, top, width, height).
void DrawMeterWell(cairo_t* cr, double x, double top, double width, double height);

enum class ScaleSide { Left, Right, Centre };
enum class ScaleKind { Vu, Peak };
// Figures of a level-meter scale beside a column at rows [top, top + height):
// the VU scale reads +2 .. -12 VU, the peak scale 0 .. -24 dBFS. x is the
// figures' left edge, right edge or centre as side says.
void DrawLevelScale(cairo_t* cr, ScaleKind kind, double x, double top, int height, ScaleSide side);
// Figures 2, 4, .. 20 dB beside the gain-reduction meter whose top-left corner
// is (x, top); they sit right of it.
void DrawGainReductionScale(cairo_t* cr, double x, double top);

// The slot of a fader whose track is (x, top, 18 x 160), with ticks at +15,
// +10, +5, 0, -10, -20 and -40 dB where the handle's index line stands at
// those values.
void DrawFaderSlot(cairo_t* cr, double x, double top);

// Four screws inset from the corners of a w x h plate.
void DrawCornerScrews(cairo_t* cr, double w, double h, double inset, double radius);

} // namespace art
