/*
 * Draws one frame of a rotary-knob filmstrip into a size x size square: a printed tick ring, a
 * three-layer drop shadow, a gradient metal skirt, a domed coloured cap and a pointer. Only the
 * pointer depends on the frame, through KnobAngleDeg, which spreads the 270-degree sweep evenly
 * over the frames. The style only picks the cap and pointer colours through LookOf. Layers are
 * painted back to front, so their order decides what covers what.
 */
#include "tools/artwork/Knobs.h"

#include "tools/artwork/Painter.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Total pointer travel, split evenly about twelve o'clock (-135 to +135) by both the tick ring and
// KnobAngleDeg.
constexpr double kSweepDeg = 270.0;
// Eleven ticks leave 10 gaps of 27 degrees each.
constexpr int kTicks = 11;

struct KnobLook {
    Colour cap;
    Colour pointer;
};

KnobLook LookOf(KnobStyle style)
{
    switch (style) {
    case KnobStyle::Black:
        return { { 0.13, 0.13, 0.14 }, { 0.95, 0.93, 0.86 } };
    case KnobStyle::Purple:
        return { { 0.46, 0.27, 0.66 }, { 0.97, 0.95, 0.90 } };
    case KnobStyle::Green:
        return { { 0.20, 0.55, 0.30 }, { 0.97, 0.95, 0.90 } };
    case KnobStyle::Blue:
        return { { 0.18, 0.38, 0.72 }, { 0.97, 0.95, 0.90 } };
    case KnobStyle::Yellow:
        return { { 0.90, 0.70, 0.16 }, { 0.12, 0.11, 0.10 } };
    }
    // Reached only for a value outside the listed styles, and gives a grey cap with a white
    // pointer.
    return { { 0.5, 0.5, 0.5 }, { 1.0, 1.0, 1.0 } };
}

// Point at distance r from the centre in the direction of a knob angle.
void Polar(double cx, double cy, double r, double angleDeg, double& x, double& y)
{
    const double a = angleDeg * kPi / 180.0;
    x = cx + std::sin(a) * r;
    // y is subtracted because image rows grow downward. Angle 0 points straight up and 90 points
    // right, so positive angles turn clockwise.
    y = cy - std::cos(a) * r;
}

void DrawTickRing(cairo_t* cr, double c, double inner, double outer, double width)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    for (int i = 0; i < kTicks; ++i) {
        // For i = 5 this is -135 + 270*5/10 = 0, the top tick.
        const double angle = -kSweepDeg / 2.0 + kSweepDeg * i / (kTicks - 1);
        const bool end = i == 0 || i == kTicks - 1;
        double x0, y0, x1, y1;
        // The two end ticks start one line width further in, so they stand out as the ends of the
        // range.
        Polar(c, c, end ? inner - width : inner, angle, x0, y0);
        Polar(c, c, outer, angle, x1, y1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    SetColour(cr, Colour { 0.80, 0.78, 0.70, 0.85 });
    // All ticks form one path and are stroked together in a single call.
    cairo_stroke(cr);
}

} // namespace

double KnobAngleDeg(int frame, int frames)
{
    // Needs frames of at least 2. For 180 frames, frame 90 lands at -135 + 270*90/179, about 0.75
    // degrees.
    return -kSweepDeg / 2.0 + kSweepDeg * frame / (frames - 1);
}

void DrawKnobFrame(cairo_t* cr, int size, int frame, int frames, KnobStyle style)
{
    const KnobLook look = LookOf(style);
    const double s = size;
    const double c = s / 2.0;
    const double skirt = s * 0.37;
    const double cap = s * 0.27;
    // Sizes scale from a 48-pixel design: the pointer line is 1.5 pixels wide at 48 and 2.5 at 80.
    const double line = s / 48.0 * 1.5;

    DrawTickRing(cr, c, s * 0.43, s * 0.485, std::max(1.0, s / 48.0 * 1.2));

    // Soft drop shadow under the skirt.
    for (int i = 3; i >= 1; --i) {
        // Three overlapping translucent discs, shifted down, grow by s/96 each. The area next to
        // the skirt is covered three times and so is darkest.
        cairo_arc(cr, c, c + s * 0.025, skirt + i * s / 96.0, 0.0, 2.0 * kPi);
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.22);
        cairo_fill(cr);
    }

    // Metal skirt: a cone lit from the top left.
    cairo_pattern_t* cone = cairo_pattern_create_linear(c - skirt, c - skirt, c + skirt, c + skirt);
    cairo_pattern_add_color_stop_rgb(cone, 0.0, 0.62, 0.62, 0.62);
    cairo_pattern_add_color_stop_rgb(cone, 0.5, 0.30, 0.30, 0.31);
    cairo_pattern_add_color_stop_rgb(cone, 1.0, 0.12, 0.12, 0.13);
    cairo_arc(cr, c, c, skirt, 0.0, 2.0 * kPi);
    cairo_set_source(cr, cone);
    // fill_preserve keeps the circle path so the outline stroke after it can reuse it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(cone);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.8);
    cairo_stroke(cr);

    // Coloured cap with a highlight toward the light.
    cairo_pattern_t* dome
        = cairo_pattern_create_radial(c - cap * 0.45, c - cap * 0.5, cap * 0.1, c, c, cap * 1.05);
    const Colour hi = Mix(look.cap, { 1.0, 1.0, 1.0 }, 0.35);
    const Colour lo = Scale(look.cap, 0.55);
    cairo_pattern_add_color_stop_rgb(dome, 0.0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(dome, 0.6, look.cap.r, look.cap.g, look.cap.b);
    cairo_pattern_add_color_stop_rgb(dome, 1.0, lo.r, lo.g, lo.b);
    cairo_arc(cr, c, c, cap, 0.0, 2.0 * kPi);
    cairo_set_source(cr, dome);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(dome);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    // Pointer: a line across the skirt and onto the cap.
    const double angle = KnobAngleDeg(frame, frames);
    double x0, y0, x1, y1;
    Polar(c, c, cap * 0.35, angle, x0, y0);
    Polar(c, c, skirt - line, angle, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, line * 1.4);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.35);
    // The shadow line is wider and 0.8 pixels lower; the pointer is then drawn over it.
    cairo_move_to(cr, x0, y0 + 0.8);
    cairo_line_to(cr, x1, y1 + 0.8);
    cairo_stroke(cr);
    cairo_set_line_width(cr, line);
    SetColour(cr, look.pointer);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

} // namespace art
