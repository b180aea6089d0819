// One-line text on a Surface through FreeType, with the face found through fontconfig from
// the style's family name (a host without "Arial" gets its metric-compatible substitute, such
// as Liberation Sans). Faces and rendered glyphs are cached per family, style and size.
//
// Threads: one renderer belongs to one graphics context and is used on its drawing thread.
#pragma once

#include "platform/graphics/IGraphicsTypes.h"
#include "platform/graphics/IText.h"

#include <memory>
#include <string>

class Surface;

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws utf8 in one line, aligned horizontally by the style and centred vertically in rect;
    // the text is not clipped to rect, only to the surface's clip. The colour's alpha is scaled
    // by weight. False (with the reason in *error) when no face could be loaded for the style.
    bool Draw(Surface& surface, const IText& style, const std::string& utf8, const IRECT& rect, float weight,
        std::string* error);

    // The rectangle holding every pixel that Draw of the same text would touch (beyond rect where
    // the text is wider than it); rect itself when no face could be loaded.
    IRECT Bounds(const IText& style, const std::string& utf8, const IRECT& rect);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
