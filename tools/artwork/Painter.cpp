/*
 * Implements the shared drawing layer. Surface owns a cairo image surface and Context owns a cairo
 * context on it; both release them when their scope ends, and every Context gets the same font
 * options. The colour, text and plate-shape helpers draw on a caller's cairo_t, and DrawScrew,
 * DrawWell and DrawBevel save and restore the state they change. FillBrushedMetal paints through a
 * Context, then edits the pixel bytes directly with a seeded generator, so the same seed gives the
 * same image. RequireFixedFont stops the program unless the named font family really resolves.
 */
#include "tools/artwork/Painter.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace art {

namespace {

constexpr const char* kFontFamily = "Liberation Sans";

// Small linear congruential generator: the same sequence on every platform,
// unlike rand().
class Lcg {
public:
    explicit Lcg(std::uint32_t seed)
        : state_(seed)
    {
    }
    double Unit()
    { // in [0, 1)
        // Unsigned 32-bit arithmetic wraps modulo 2^32, which serves as the generator's modulus.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a value in [0, 1). The low bits of a
        // power-of-two-modulus generator repeat quickly, so they are dropped.
        return static_cast<double>(state_ >> 8) / 16777216.0;
    }

private:
    std::uint32_t state_;
};

// Fixes grey antialiasing, slight hinting and hinted metrics, so text does not follow the
// machine's defaults.
void ApplyFontOptions(cairo_t* cr)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace

Surface::Surface(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
    , width_(width)
    , height_(height)
{
    // A failed surface ends the program with status 1, so no caller has to check the status.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot create a %d x %d surface\n", width, height);
        std::exit(1);
    }
}

Surface::~Surface()
{
    // A moved-from Surface holds null, which this check skips.
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
}

// Takes over the pointer and leaves null behind, so only one object destroys the surface.
Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr))
    , width_(other.width_)
    , height_(other.height_)
{
}

Context::Context(const Surface& target)
    : cr_(cairo_create(target.get()))
{
    // Every context starts with the same font options.
    ApplyFontOptions(cr_);
}

Context::~Context()
{
    cairo_destroy(cr_);
}

void SetColour(cairo_t* cr, const Colour& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

Colour Mix(const Colour& a, const Colour& b, double t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}

Colour Scale(const Colour& c, double factor)
{
    // Channels are capped at 1 but not floored, so factors below 1 darken and factors above 1
    // brighten each channel up to full.
    return { std::min(1.0, c.r * factor), std::min(1.0, c.g * factor), std::min(1.0, c.b * factor), c.a };
}

void SetFont(cairo_t* cr, double sizePx, Weight weight)
{
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
        weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, sizePx);
}

double TextWidth(cairo_t* cr, const std::string& text)
{
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.x_advance;
}

void DrawText(cairo_t* cr, const std::string& text, double x, double y, Align align, const Colour& c)
{
    // Centre on the cap height, so that labels of one row share a baseline
    // whatever letters they hold.
    cairo_text_extents_t cap;
    // The height of H is the cap height; placing the baseline half of it below y centres capitals
    // on y.
    cairo_text_extents(cr, "H", &cap);
    const double width = TextWidth(cr, text);
    double left = x;
    // Alignment uses the advance width: Centre shifts left by half of it, Right by all of it.
    if (align == Align::Centre)
        left = x - width / 2.0;
    if (align == Align::Right)
        left = x - width;
    SetColour(cr, c);
    cairo_move_to(cr, left, y + cap.height / 2.0);
    cairo_show_text(cr, text.c_str());
    // Clears the current point left by show_text, so a later path does not start from the text's
    // end.
    cairo_new_path(cr);
}

void DrawPrint(cairo_t* cr, const std::string& text, double x, double y, Align align, const Colour& c)
{
    // The shadow goes first, one pixel lower at 55% of the text's alpha, and the text is drawn
    // over it.
    DrawText(cr, text, x, y + 1.0, align, { 0.0, 0.0, 0.0, 0.55 * c.a });
    DrawText(cr, text, x, y, align, c);
}

void RequireFixedFont()
{
    // A 1x1 surface is enough to learn which font cairo actually selects.
    Surface probe(1, 1);
    Context cr(probe);
    for (Weight weight : { Weight::Regular, Weight::Bold }) {
        SetFont(cr, 10.0, weight);
        cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
        // The face can only be locked on a FreeType font, so the font type is checked first.
        if (cairo_scaled_font_get_type(font) != CAIRO_FONT_TYPE_FT) {
            std::fprintf(stderr, "cairo has no FreeType font backend\n");
            std::exit(1);
        }
        FT_Face face = cairo_ft_scaled_font_lock_face(font);
        const bool found = face != nullptr && face->family_name != nullptr
            && std::strcmp(face->family_name, kFontFamily) == 0;
        // The name is copied before unlocking, because the face is only held between lock and
        // unlock.
        const std::string family
            = (face != nullptr && face->family_name != nullptr) ? face->family_name : "(none)";
        cairo_ft_scaled_font_unlock_face(font);
        if (!found) {
            std::fprintf(stderr, "font \"%s\" resolves to \"%s\"; install fonts-liberation\n", kFontFamily,
                family.c_str());
            std::exit(1);
        }
    }
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // The radius is capped at half the shorter side: w 10, h 4 and radius 3 give r 2.
    const double r = std::min(radius, std::min(w, h) / 2.0);
    // A new sub-path keeps the outline from joining an earlier current point. The four arcs then
    // run clockwise from the top-right corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, kPi / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2.0, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3.0 * kPi / 2.0);
    cairo_close_path(cr);
}

void DrawScrew(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_save(cr);
    // Countersink shadow.
    cairo_arc(cr, cx, cy + 0.6, radius + 1.0, 0.0, 2.0 * kPi);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.55);
    cairo_fill(cr);
    cairo_pattern_t* head
        = cairo_pattern_create_radial(cx - radius * 0.4, cy - radius * 0.4, radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(head, 0.0, 0.78, 0.78, 0.76);
    cairo_pattern_add_color_stop_rgb(head, 1.0, 0.36, 0.36, 0.36);
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * kPi);
    cairo_set_source(cr, head);
    cairo_fill(cr);
    cairo_pattern_destroy(head);
    // Cross slot, turned by an angle that depends on the position so that the
    // screws of a panel do not all line up.
    const double angle = std::fmod(cx * 7.0 + cy * 13.0, 90.0) * kPi / 180.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.0, radius * 0.32));
    cairo_set_source_rgba(cr, 0.12, 0.12, 0.12, 0.9);
    // Two arms at right angles form the cross, each reaching 0.62 radius on either side of the
    // centre.
    for (int arm = 0; arm < 2; ++arm) {
        const double a = angle + arm * kPi / 2.0;
        const double dx = std::cos(a) * radius * 0.62;
        const double dy = std::sin(a) * radius * 0.62;
        cairo_move_to(cr, cx - dx, cy - dy);
        cairo_line_to(cr, cx + dx, cy + dy);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawWell(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    cairo_save(cr);
    RoundedRect(cr, x - 1.0, y - 1.0, w + 2.0, h + 2.0, radius + 1.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.10);
    cairo_fill(cr);
    // This dark rectangle covers the light one except its bottom row. That leaves a 1-pixel dark
    // rim at top, left and right and a light rim below.
    RoundedRect(cr, x - 1.0, y - 1.0, w + 2.0, h + 1.0, radius + 1.0);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.75);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, radius);
    SetColour(cr, palette::kRecess);
    cairo_fill(cr);
    cairo_restore(cr);
}

void FillBrushedMetal(const Surface& s, const Colour& top, const Colour& bottom, unsigned seed)
{
    const int w = s.width();
    const int h = s.height();
    {
        Context cr(s);
        cairo_pattern_t* grad = cairo_pattern_create_linear(0.0, 0.0, 0.0, h);
        cairo_pattern_add_color_stop_rgb(grad, 0.0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(grad, 1.0, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, grad);
        cairo_paint(cr);
        cairo_pattern_destroy(grad);
    }
    // Flushing before reading the bytes and marking the surface dirty after writing keeps cairo
    // and the buffer in agreement.
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    // Rows are stride bytes apart, which can be more than 4 * width.
    const int stride = cairo_image_surface_get_stride(s.get());

    // Each row gets a slowly varying offset (the streak) plus fine grain that is
    // smeared along x (the brush direction) by a running box average.
    constexpr int kSmear = 9;
    Lcg rng(seed);
    // Grain holds 2*kSmear extra samples so the running window never runs past the end.
    std::vector<double> grain(static_cast<std::size_t>(w) + 2 * kSmear);
    double streak = 0.0;
    for (int y = 0; y < h; ++y) {
        // Each row's streak is 55% of the previous row's plus fresh noise, so neighbouring rows
        // shift together.
        streak = 0.55 * streak + 0.45 * (rng.Unit() - 0.5);
        for (double& g : grain)
            g = rng.Unit() - 0.5;
        double sum = 0.0;
        for (int i = 0; i < 2 * kSmear; ++i)
            sum += grain[static_cast<std::size_t>(i)];
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // The window moves one sample, adding grain[x+18] and dropping grain[x], so it holds
            // the 18 samples from x+1 to x+18.
            sum += grain[static_cast<std::size_t>(x + 2 * kSmear)] - grain[static_cast<std::size_t>(x)];
            // The streak adds at most about 3.8 levels and the grain about 7.7, out of 255.
            const double delta = (streak * 0.030 + sum / (2 * kSmear) * 0.060) * 255.0;
            std::uint32_t px = row[x];
            std::uint32_t out = px & 0xFF000000u; // surfaces here are opaque: no premultiply issue
            // Shifts 0, 8 and 16 select the blue, green and red bytes of an ARGB32 pixel; alpha is
            // copied unchanged.
            for (int shift = 0; shift <= 16; shift += 8) {
                const double c = static_cast<double>((px >> shift) & 0xFFu) + delta;
                const auto v = static_cast<std::uint32_t>(std::clamp(std::lround(c), 0L, 255L));
                out |= v << shift;
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(s.get());
}

void DrawBevel(cairo_t* cr, double w, double h)
{
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.16);
    // The half-pixel offsets put the 1-pixel lines on pixel centres, so each covers whole rows and
    // columns.
    cairo_move_to(cr, 0.5, h - 1.0);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_line_to(cr, w - 1.0, 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.55);
    cairo_move_to(cr, w - 0.5, 1.0);
    cairo_line_to(cr, w - 0.5, h - 0.5);
    cairo_line_to(cr, 1.0, h - 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace art
