// Drawing helpers shared by every image family of the artwork tool: an owning
// cairo surface, the palette, text in the one fixed font, and the recurring
// shapes (rounded plates, screws, recessed wells, brushed metal).
#pragma once

#include <cairo.h>

#include <string>

namespace art {

inline constexpr double kPi = 3.14159265358979323846;

struct Colour {
    double r, g, b, a = 1.0;
};

// The palette: dark anthracite metal, cream print, coloured LEDs.
namespace palette {
inline constexpr Colour kPrint { 0.90, 0.87, 0.78 }; // labels on the panels
inline constexpr Colour kPrintDim { 0.62, 0.60, 0.55 }; // scale figures
inline constexpr Colour kWindowMetal { 0.165, 0.170, 0.178 };
inline constexpr Colour kPanelMetal { 0.215, 0.222, 0.232 };
inline constexpr Colour kRecess { 0.070, 0.072, 0.076 };
inline constexpr Colour kAmber { 1.00, 0.62, 0.16 };
inline constexpr Colour kLedGreen { 0.30, 0.88, 0.36 };
inline constexpr Colour kLedYellow { 0.98, 0.80, 0.20 };
inline constexpr Colour kLedRed { 1.00, 0.24, 0.18 };
} // namespace palette

// An ARGB32 image surface that frees itself.
class Surface {
public:
    Surface(int width, int height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Surface(Surface&& other) noexcept;

    cairo_surface_t* get() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    cairo_surface_t* surface_;
    int width_;
    int height_;
};

// A cairo context on a surface, destroyed with the scope.
class Context {
public:
    explicit Context(const Surface& target);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    operator cairo_t*() const { return cr_; }

private:
    cairo_t* cr_;
};

void SetColour(cairo_t* cr, const Colour& c);
Colour Mix(const Colour& a, const Colour& b, double t); // t = 0 gives a
Colour Scale(const Colour& c, double factor); // brightness, alpha kept

// Text in "Liberation Sans" with fixed rendering options, so that the output
// does not depend on the machine's font configuration beyond the font itself.
enum class Weight { Regular, Bold };
enum class Align { Left, Centre, Right };
void SetFont(cairo_t* cr, double sizePx, Weight weight);
double TextWidth(cairo_t* cr, const std::string& text);
// Draws text with its ink box centred vertically on y; x is the left edge,
// the centre or the right edge as align says.
void DrawText(cairo_t* cr, const std::string& text, double x, double y, Align align, const Colour& c);
// The same with a one-pixel dark shadow below, the look of print on metal.
void DrawPrint(cairo_t* cr, const std::string& text, double x, double y, Align align, const Colour& c);
// Stops with a message unless the family behind SetFont resolves to the
// installed Liberation Sans (a substituted font would change every image).
void RequireFixedFont();

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A cross-head screw of the given radius centred at (cx, cy).
void DrawScrew(cairo_t* cr, double cx, double cy, double radius);
// A sunken rectangle: dark fill with a shadow edge above and a light edge below.
void DrawWell(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the whole surface with a vertical gradient between top and bottom and
// adds horizontal brushing streaks (deterministic pseudo-random noise).
void FillBrushedMetal(const Surface& s, const Colour& top, const Colour& bottom, unsigned seed);
// Raised plate edge: light line at the top and left, dark at the bottom and right.
void DrawBevel(cairo_t* cr, double w, double h);

} // namespace art
