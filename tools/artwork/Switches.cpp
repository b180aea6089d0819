/*
 * Paints the frames of switch-like images, each into a context whose origin is the image's
 * top-left corner. Buttons and module switches share a raised plate with a lit top edge, and
 * buttons add an LED whose look follows the frame. The type selector lights one of four rows per
 * frame. The fader handle carries the index line that the slot ticks are placed against.
 */
#include "tools/artwork/Switches.h"

#include "tools/artwork/Geometry.h"

#include <cmath>

namespace art {

namespace {

// A raised dark plate with rounded corners filling w x h.
void DrawRaisedPlate(cairo_t* cr, double w, double h, double radius, double brightness)
{
    // Insetting the path by half a pixel lands the 1-pixel outline on pixel centres inside the
    // image.
    RoundedRect(cr, 0.5, 0.5, w - 1.0, h - 1.0, radius);
    cairo_pattern_t* body = cairo_pattern_create_linear(0.0, 0.0, 0.0, h);
    cairo_pattern_add_color_stop_rgb(body, 0.0, 0.34 * brightness, 0.34 * brightness, 0.35 * brightness);
    cairo_pattern_add_color_stop_rgb(body, 1.0, 0.14 * brightness, 0.14 * brightness, 0.15 * brightness);
    cairo_set_source(cr, body);
    // The path is kept after the fill so that the same outline can be stroked.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.9);
    cairo_stroke(cr);
    // Top edge catching the light.
    cairo_move_to(cr, radius, 1.5);
    // The highlight stops radius short of each end, where the rounded corners begin.
    cairo_line_to(cr, w - radius, 1.5);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.22);
    cairo_stroke(cr);
}

void DrawLed(cairo_t* cr, double cx, double cy, double r, const Colour& c, bool lit)
{
    if (lit) {
        // A lit LED first gets a halo out to 2.6 times its radius, fading to fully transparent.
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, r * 2.6);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, c.r, c.g, c.b, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, c.r, c.g, c.b, 0.0);
        cairo_arc(cr, cx, cy, r * 2.6, 0.0, 2.0 * kPi);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    cairo_arc(cr, cx, cy, r + 1.0, 0.0, 2.0 * kPi);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_fill(cr);
    // Unlit, the lens is the colour scaled to 0.22 with a 0.4 spot; lit, it is the full colour
    // with a spot mixed 0.7 toward white. The spot is offset up and to the left.
    const Colour body = lit ? c : Scale(c, 0.22);
    const Colour spot = lit ? Mix(c, { 1.0, 1.0, 1.0 }, 0.7) : Scale(c, 0.4);
    cairo_pattern_t* lens = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0.0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(lens, 0.0, spot.r, spot.g, spot.b);
    cairo_pattern_add_color_stop_rgb(lens, 1.0, body.r, body.g, body.b);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    cairo_set_source(cr, lens);
    cairo_fill(cr);
    cairo_pattern_destroy(lens);
}

} // namespace

void DrawButtonFrame(cairo_t* cr, int frame, const ButtonFace& face)
{
    // Only frame 1 is on; any other frame draws the off look.
    const bool on = frame == 1;
    const double w = kButtonWidth;
    const double h = kButtonHeight;
    DrawRaisedPlate(cr, w, h, 4.0, on ? 1.12 : 1.0);
    DrawLed(cr, 13.0, h / 2.0, 3.5, face.led, on);

    const Colour print = on ? Colour { 0.98, 0.96, 0.90 } : palette::kPrintDim;
    // The text is centred in the span from x = 19, right of the LED, to the right edge: for a
    // width of 80 that is 19 + 30.5 = 49.5.
    const double textCentre = 13.0 + 6.0 + (w - 19.0) / 2.0;
    // With no small line, the main word is centred vertically; otherwise the two lines sit at rows
    // 10 and 21.5.
    if (face.over.empty()) {
        SetFont(cr, 12.0, Weight::Bold);
        DrawPrint(cr, face.main, textCentre, h / 2.0, Align::Centre, print);
    } else {
        SetFont(cr, 7.5, Weight::Bold);
        DrawPrint(cr, face.over, textCentre, 10.0, Align::Centre, Scale(print, 0.85));
        SetFont(cr, 12.0, Weight::Bold);
        DrawPrint(cr, face.main, textCentre, 21.5, Align::Centre, print);
    }
}

void DrawModuleOnOff(cairo_t* cr)
{
    constexpr double w = 18.0;
    constexpr double h = 20.0;
    DrawRaisedPlate(cr, w, h, 3.0, 1.0);
    // Power symbol: an open ring with a bar through the gap.
    const double cx = w / 2.0;
    const double cy = h / 2.0 + 0.5;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, palette::kPrint);
    // The ring leaves a 1.4-radian gap around its top, and the bar starts 2 pixels above the ring
    // and ends inside it.
    cairo_arc(cr, cx, cy, 5.0, -kPi / 2.0 + 0.7, -kPi / 2.0 - 0.7 + 2.0 * kPi);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - 7.0);
    cairo_line_to(cr, cx, cy - 1.5);
    cairo_stroke(cr);
}

void DrawModuleMove(cairo_t* cr)
{
    constexpr double w = 29.0;
    constexpr double h = 14.0;
    DrawRaisedPlate(cr, w, h, 3.0, 1.0);
    // Arrows pointing left and right: the panel moves along the chain.
    SetColour(cr, palette::kPrint);
    const double cy = h / 2.0;
    // The triangle tips stand 5 pixels in from each side, with their bases 6 pixels further in;
    // the bar joins the bases and is 7 pixels long at this width.
    cairo_move_to(cr, 5.0, cy);
    cairo_line_to(cr, 11.0, cy - 3.5);
    cairo_line_to(cr, 11.0, cy + 3.5);
    cairo_close_path(cr);
    cairo_move_to(cr, w - 5.0, cy);
    cairo_line_to(cr, w - 11.0, cy - 3.5);
    cairo_line_to(cr, w - 11.0, cy + 3.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 11.0, cy - 1.0, w - 22.0, 2.0);
    cairo_fill(cr);
}

void DrawTypeSelectorFrame(cairo_t* cr, int frame)
{
    using namespace dynamics;
    const double w = kTypeWidth;
    const double rowH = kTypeRowHeight;
    const double h = rowH * 4;
    RoundedRect(cr, 0, 0, w, h, 3.0);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.055);
    cairo_fill(cr);
    for (int row = 0; row < 4; ++row) {
        const double top = row * rowH;
        // A frame outside 0..3 selects no row.
        const bool selected = row == frame;
        if (selected) {
            RoundedRect(cr, 1.5, top + 1.5, w - 3.0, rowH - 3.0, 2.5);
            cairo_pattern_t* lamp = cairo_pattern_create_linear(0.0, top, 0.0, top + rowH);
            cairo_pattern_add_color_stop_rgb(lamp, 0.0, 1.0, 0.74, 0.32);
            cairo_pattern_add_color_stop_rgb(lamp, 1.0, 0.86, 0.50, 0.10);
            cairo_set_source(cr, lamp);
            cairo_fill(cr);
            cairo_pattern_destroy(lamp);
        } else if (row > 0 && row != frame + 1) {
            cairo_rectangle(cr, 4.0, top, w - 8.0, 1.0);
            cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.07);
            cairo_fill(cr);
        }
        SetFont(cr, 8.5, Weight::Bold);
        const Colour ink = selected ? Colour { 0.10, 0.07, 0.03 } : palette::kPrintDim;
        DrawText(
            cr, kTypeNames[static_cast<std::size_t>(row)], w / 2.0, top + rowH / 2.0, Align::Centre, ink);
    }
}

void DrawFaderHandle(cairo_t* cr)
{
    const double w = kFaderWidth;
    const double h = kFaderHandleHeight;
    // Shadow, body with a dished top, grip lines, and the cream index line in
    // the middle that marks the value.
    RoundedRect(cr, 1.0, 1.5, w - 1.0, h - 1.5, 2.5);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.5);
    cairo_fill(cr);
    RoundedRect(cr, 0.5, 0.5, w - 1.5, h - 1.5, 2.5);
    cairo_pattern_t* body = cairo_pattern_create_linear(0.0, 0.0, 0.0, h);
    cairo_pattern_add_color_stop_rgb(body, 0.0, 0.52, 0.52, 0.53);
    cairo_pattern_add_color_stop_rgb(body, 0.45, 0.24, 0.24, 0.25);
    cairo_pattern_add_color_stop_rgb(body, 0.55, 0.20, 0.20, 0.21);
    cairo_pattern_add_color_stop_rgb(body, 1.0, 0.40, 0.40, 0.41);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, 0.02, 0.02, 0.02);
    cairo_stroke(cr);
    // Grip grooves sit 4, 8 and 12 rows above and below the middle, each a dark line with a faint
    // light one under it; i == 0 is skipped because the index line takes that row.
    for (int i = -3; i <= 3; ++i) {
        if (i == 0)
            continue;
        const double y = std::floor(h / 2.0) + i * 4.0 + 0.5;
        cairo_move_to(cr, 3.0, y);
        cairo_line_to(cr, w - 4.0, y);
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.6);
        cairo_stroke(cr);
        cairo_move_to(cr, 3.0, y + 1.0);
        cairo_line_to(cr, w - 4.0, y + 1.0);
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.12);
        cairo_stroke(cr);
    }
    // Print.cpp places the fader ticks on the basis that this line stands kHandleIndexRow rows
    // below the handle top, so moving it puts the marks out of line.
    cairo_rectangle(cr, 1.5, std::floor(h / 2.0), w - 3.5, 1.5);
    SetColour(cr, palette::kPrint);
    cairo_fill(cr);
}

} // namespace art
