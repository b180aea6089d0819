// Small value types of the graphics layer: pixel rectangles, colours, blend settings and
// mouse modifier state, in editor pixels (origin top left, y downwards).
#pragma once

#include <algorithm>

// A rectangle (left, top, right, bottom); right and bottom are exclusive, so a rectangle with
// R <= L or B <= T is empty.
struct IRECT {
    int L = 0, T = 0, R = 0, B = 0;

    constexpr IRECT() = default;
    constexpr IRECT(int l, int t, int r, int b)
        : L(l)
        , T(t)
        , R(r)
        , B(b)
    {
    }

    constexpr int W() const { return R - L; }
    constexpr int H() const { return B - T; }
    constexpr bool Empty() const { return R <= L || B <= T; }
    constexpr bool Contains(int x, int y) const { return x >= L && x < R && y >= T && y < B; }
    constexpr bool Intersects(const IRECT& o) const
    {
        return !Empty() && !o.Empty() && L < o.R && o.L < R && T < o.B && o.T < B;
    }
    // The overlap of both; empty when they do not meet.
    constexpr IRECT Intersection(const IRECT& o) const
    {
        if (!Intersects(o))
            return {};
        return { std::max(L, o.L), std::max(T, o.T), std::min(R, o.R), std::min(B, o.B) };
    }
    // The smallest rectangle holding both; an empty operand adds nothing.
    constexpr IRECT Union(const IRECT& o) const
    {
        if (Empty())
            return o;
        if (o.Empty())
            return *this;
        return { std::min(L, o.L), std::min(T, o.T), std::max(R, o.R), std::max(B, o.B) };
    }
    // The same size with the top-left corner at (x, y).
    constexpr IRECT MovedTo(int x, int y) const { return { x, y, x + W(), y + H() }; }

    constexpr bool operator==(const IRECT&) const = default;
};

// A colour (A, R, G, B), each 0 to 255; alpha is straight (not premultiplied).
struct IColor {
    int A = 255, R = 0, G = 0, B = 0;

    constexpr IColor() = default;
    constexpr IColor(int a, int r, int g, int b)
        : A(a)
        , R(r)
        , G(g)
        , B(b)
    {
    }
    constexpr bool operator==(const IColor&) const = default;
};

// How a control's image meets what lies beneath it.
struct IChannelBlend {
    enum class Method {
        Alpha = 0, // over the surface through the image's alpha, scaled by the weight
        Copy, // plain copy of the pixels, alpha ignored (the window background)
    };

    Method method = Method::Alpha;
    float weight = 1.0f;
};

// Buttons and keys held during a mouse event: left, right, Shift, Control, Alt.
struct IMouseMod {
    bool L = false, R = false, S = false, C = false, A = false;
};
