/*
 * Renders one line of UTF-8 text with FreeType, using fontconfig to turn a style's family name
 * into a font file. Impl sets up both libraries on the first face load. It caches one Face per
 * family, style and size, whether loading succeeded or not, and each Face caches its rendered grey
 * glyph bitmaps. Draw and Bounds take the same path: GetFace, then Place for the first pen
 * position and baseline, then one GetGlyph per decoded code point, advancing the pen by each
 * advance. Draw blends each bitmap through Surface::BlendMask, while Bounds unions the bitmaps'
 * rectangles with rect.
 */
#include "platform/graphics/TextRenderer.h"

#include "platform/graphics/Surface.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace {
// A glyph's grey coverage copied out of FreeType into a packed array (pitch equals width), with
// its placement. A glyph without a usable bitmap keeps an empty coverage and only moves the pen.
struct Glyph {
    int width = 0, rows = 0, pitch = 0;
    int left = 0, top = 0; // bitmap offset from the pen position on the baseline
    int advance = 0; // pixels
    std::vector<std::uint8_t> coverage;
};

// One cache entry per family, style and size: the FreeType face set to that pixel size, its line
// metrics and its glyphs by code point.
struct Face {
    FT_Face face = nullptr; // nullptr when loading failed, for the reason in failure
    std::string failure;
    int ascender = 0, descender = 0; // pixels, descender negative
    std::map<std::uint32_t, Glyph> glyphs;
};

// Decodes one code point from UTF-8; malformed bytes come out as U+FFFD, one byte at a time.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = byte(i);
    int extra = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        // A stray continuation byte (0x80..0xBF), or a byte from 0xF8 up, cannot start a sequence,
        // so it alone becomes U+FFFD.
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the string fails: a lone 0xE2 as the last byte gives
    // U+FFFD, and i moves on by one.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // On a bad continuation byte only the lead byte is consumed, so the next call restarts at
        // the byte that broke the sequence.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // For E2 82 AC, cp goes 0x02, then (0x02 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
        // 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}
} // namespace

struct TextRenderer::Impl {
    FT_Library library = nullptr;
    // A configuration of our own rather than fontconfig's global one: the host may use
    // fontconfig itself, and ours is released with the renderer.
    FcConfig* fonts = nullptr;
    // Set once initialisation fails, so later loads report the failure without retrying it.
    bool libraryFailed = false;
    // A failed lookup is cached too, so a missing font is searched for once.
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<Face>> faces;

    ~Impl()
    {
        for (auto& entry : faces) {
            if (entry.second->face)
                FT_Done_Face(entry.second->face);
        }
        if (library)
            FT_Done_FreeType(library);
        if (fonts)
            FcConfigDestroy(fonts);
    }

    std::string FindFontFile(const IText& style) const
    {
        // The family string is parsed with fontconfig's name syntax; an unparsable name gives an
        // empty file, which Load reports as no font found.
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(style.font.c_str()));
        if (!pattern)
            return {};
        // Bold and Italic are separate enum values, so a style adds at most one of weight or
        // slant.
        if (style.style == IText::Style::Bold)
            FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
        if (style.style == IText::Style::Italic)
            FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
        // Substitution fills in aliases and defaults before matching, which is how a missing
        // family can resolve to a replacement.
        FcConfigSubstitute(fonts, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(fonts, pattern, &result);
        std::string file;
        FcChar8* path = nullptr;
        // The file string belongs to match, so it is copied before match is destroyed; no match or
        // no file gives an empty name.
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        return file;
    }

    // The face for the style, or nullptr with the reason in *error.
    Face* GetFace(const IText& style, std::string* error)
    {
        // Size is part of the key because each FT_Face is fixed to one pixel size.
        const auto key = std::make_tuple(style.font, static_cast<int>(style.style), style.size);
        auto it = faces.find(key);
        if (it == faces.end())
            it = faces.emplace(key, Load(style)).first;
        Face& face = *it->second;
        if (!face.face) {
            if (error)
                *error = face.failure;
            return nullptr;
        }
        return &face;
    }

    std::unique_ptr<Face> Load(const IText& style)
    {
        auto face = std::make_unique<Face>();
        // Both libraries are set up lazily by the first load, not in the constructor.
        if (!library && !libraryFailed) {
            fonts = FcInitLoadConfigAndFonts();
            // FreeType is initialised only when fontconfig's configuration loaded, since || stops
            // at the first failure.
            libraryFailed = !fonts || FT_Init_FreeType(&library) != 0;
        }
        if (libraryFailed || !library) {
            face->failure = "the font libraries could not be initialised";
            return face;
        }
        const std::string file = FindFontFile(style);
        if (file.empty()) {
            face->failure = "fontconfig found no font for \"" + style.font + "\"";
            return face;
        }
        FT_Face loaded = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &loaded) != 0) {
            face->failure = "cannot load the font file " + file + " for \"" + style.font + "\"";
            return face;
        }
        // A size of 0 or less is raised to 1 pixel; a width of 0 tells FreeType to use the height.
        if (FT_Set_Pixel_Sizes(loaded, 0, static_cast<FT_UInt>(style.size > 0 ? style.size : 1)) != 0) {
            FT_Done_Face(loaded);
            face->failure = "the font file " + file + " has no size " + std::to_string(style.size);
            return face;
        }
        face->face = loaded;
        // Metrics are 26.6 fixed point. The ascender rounds up: 830 gives (830 + 63) >> 6 = 13.
        // The negative descender shifts down: -200 gives -4.
        face->ascender = static_cast<int>((loaded->size->metrics.ascender + 63) >> 6);
        face->descender = static_cast<int>(loaded->size->metrics.descender >> 6);
        return face;
    }

    static const Glyph& GetGlyph(Face& face, std::uint32_t cp)
    {
        auto it = face.glyphs.find(cp);
        if (it != face.glyphs.end())
            return it->second;
        Glyph glyph;
        // A load failure still caches an empty glyph with advance 0, so that code point is never
        // retried.
        if (FT_Load_Char(face.face, cp, FT_LOAD_RENDER) == 0) {
            const FT_GlyphSlot slot = face.face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            // The advance is rounded to the nearest pixel: 480 (7.5 px) gives (480 + 32) >> 6 = 8.
            glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
            // Only 8-bit grey bitmaps are kept; an empty one, such as a space, or another pixel
            // mode leaves coverage empty.
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
                glyph.width = static_cast<int>(bm.width);
                glyph.rows = static_cast<int>(bm.rows);
                glyph.pitch = glyph.width;
                glyph.left = slot->bitmap_left;
                glyph.top = slot->bitmap_top;
                glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
                for (int r = 0; r < glyph.rows; ++r) {
                    // Rows sit bm.pitch bytes apart in FreeType's buffer and are copied width
                    // bytes each.
                    const std::uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
                    std::copy(src, src + glyph.width,
                        glyph.coverage.begin() + static_cast<std::ptrdiff_t>(r) * glyph.width);
                }
            }
        }
        // std::map keeps its nodes in place, so the returned reference survives later insertions.
        return face.glyphs.emplace(cp, std::move(glyph)).first->second;
    }

    static int Width(Face& face, const std::string& utf8)
    {
        int width = 0;
        // The width is the sum of rounded advances only; no kerning is applied.
        for (std::size_t i = 0; i < utf8.size();)
            width += GetGlyph(face, NextCodePoint(utf8, i)).advance;
        return width;
    }

    // Where a line of text starts: its first pen position and its baseline, aligned by the
    // style with the line box (ascender to descender) centred vertically in rect.
    static void Place(
        Face& face, const IText& style, const std::string& utf8, const IRECT& rect, int* penX, int* baseline)
    {
        const int width = Width(face, utf8);
        *penX = rect.L;
        // Centring rounds toward zero: a rect width of 100 and a text width of 41 give L + 29.
        // Text wider than rect starts left of rect.L.
        if (style.align == IText::Align::Center)
            *penX = rect.L + (rect.W() - width) / 2;
        else if (style.align == IText::Align::Far)
            *penX = rect.R - width;
        // With ascender 13 and descender -4 the line height is 17, so in a rect 30 high the
        // baseline lands at T + 6 + 13 = T + 19.
        const int lineHeight = face.ascender - face.descender;
        *baseline = rect.T + (rect.H() - lineHeight) / 2 + face.ascender;
    }
};

TextRenderer::TextRenderer()
    : impl_(std::make_unique<Impl>())
{
}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::Draw(Surface& surface, const IText& style, const std::string& utf8, const IRECT& rect,
    float weight, std::string* error)
{
    std::string why;
    // The reason goes to *error only on failure, and only when the caller gave a string.
    Face* face = impl_->GetFace(style, &why);
    if (!face) {
        if (error)
            *error = why;
        return false;
    }
    int penX = 0, baseline = 0;
    Impl::Place(*face, style, utf8, rect, &penX, &baseline);
    for (std::size_t i = 0; i < utf8.size();) {
        // Each bitmap sits left pixels right of the pen and top pixels above the baseline, hence
        // baseline - g.top.
        const Glyph& g = Impl::GetGlyph(*face, NextCodePoint(utf8, i));
        if (!g.coverage.empty())
            surface.BlendMask(g.coverage.data(), g.pitch, g.width, g.rows, penX + g.left, baseline - g.top,
                style.color, weight);
        penX += g.advance;
    }
    return true;
}

IRECT TextRenderer::Bounds(const IText& style, const std::string& utf8, const IRECT& rect)
{
    // A face failure is not reported here; the result then falls back to rect.
    Face* face = impl_->GetFace(style, nullptr);
    if (!face)
        return rect;
    int penX = 0, baseline = 0;
    Impl::Place(*face, style, utf8, rect, &penX, &baseline);
    // Starting from rect means the result always contains rect, even for empty text.
    IRECT ink = rect;
    for (std::size_t i = 0; i < utf8.size();) {
        const Glyph& g = Impl::GetGlyph(*face, NextCodePoint(utf8, i));
        if (!g.coverage.empty()) {
            const int x = penX + g.left, y = baseline - g.top;
            ink = ink.Union(IRECT(x, y, x + g.width, y + g.rows));
        }
        penX += g.advance;
    }
    return ink;
}
