// A text style: font family, pixel size, colour and horizontal alignment, and the colours of
// the value prompt's entry field.
#pragma once

#include "platform/graphics/IGraphicsTypes.h"

#include <string>

struct IText {
    enum class Style { Normal, Bold, Italic };
    enum class Align { Near, Center, Far };

    // The graphics layer's default colours of a text-entry field: opaque white behind opaque
    // black.
    static constexpr IColor kDefaultEntryBackground { 255, 255, 255, 255 };
    static constexpr IColor kDefaultEntryForeground { 255, 0, 0, 0 };

    int size = 12; // pixels per em
    IColor color { 255, 0, 0, 0 };
    std::string font = "Arial"; // a family name, matched through fontconfig
    Style style = Style::Normal;
    Align align = Align::Center;
    IColor entryBackground = kDefaultEntryBackground;
    IColor entryForeground = kDefaultEntryForeground;

    IText() = default;
    IText(int sizePx, const IColor& c, const char* family = "Arial", Style s = Style::Normal,
        Align a = Align::Center)
        : size(sizePx)
        , color(c)
        , font(family ? family : "")
        , style(s)
        , align(a)
    {
    }
};
