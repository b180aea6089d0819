// TextRenderer on Windows: the text is drawn by GDI with the style's family ("Arial"),
// anti-aliased, white on black into a small device-independent bitmap, and that coverage is
// blended onto the surface in the style's colour. Fonts are cached per family, style and size.
#include "platform/graphics/Surface.h"
#include "platform/graphics/TextRenderer.h"
#include "platform/graphics/win/WinText.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

struct TextRenderer::Impl {
    HDC dc = nullptr;
    // A font that could not be created is cached as null, so it is asked for once.
    std::map<std::tuple<std::string, int, int>, HFONT> fonts;

    ~Impl()
    {
        for (auto& entry : fonts) {
            if (entry.second)
                DeleteObject(entry.second);
        }
        if (dc)
            DeleteDC(dc);
    }

    HFONT GetFont(const IText& style)
    {
        const auto key = std::make_tuple(style.font, static_cast<int>(style.style), style.size);
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            // A negative height asks for the em size in pixels, as the style's size is.
            const HFONT font = CreateFontW(-(style.size > 0 ? style.size : 1), 0, 0, 0,
                style.style == IText::Style::Bold ? FW_BOLD : FW_NORMAL, style.style == IText::Style::Italic,
                FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                DEFAULT_PITCH | FF_DONTCARE, WidenUtf8(style.font).c_str());
            it = fonts.emplace(key, font).first;
        }
        return it->second;
    }

    // The line box of text in font: its extent, its height (ascent to descent) and the room on
    // both sides for overhangs (italics, the first glyph's left bearing).
    struct Line {
        SIZE extent {};
        int height = 0;
        int pad = 0;
    };
    Line Measure(HFONT font, const std::wstring& text)
    {
        const HGDIOBJ oldFont = SelectObject(dc, font);
        TEXTMETRICW metrics {};
        Line line;
        GetTextMetricsW(dc, &metrics);
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &line.extent);
        SelectObject(dc, oldFont);
        line.height = metrics.tmHeight;
        line.pad = metrics.tmHeight / 2 + 1;
        return line;
    }
};

namespace {

// Where a measured line starts in rect: aligned as the style says, the line box centred
// vertically.
POINT LineOrigin(const IText& style, const IRECT& rect, const SIZE& extent, int height)
{
    int left = rect.L;
    if (style.align == IText::Align::Center)
        left = rect.L + (rect.W() - extent.cx) / 2;
    else if (style.align == IText::Align::Far)
        left = rect.R - extent.cx;
    return POINT { left, rect.T + (rect.H() - height) / 2 };
}

} // namespace

TextRenderer::TextRenderer()
    : impl_(std::make_unique<Impl>())
{
}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::Draw(Surface& surface, const IText& style, const std::string& utf8, const IRECT& rect,
    float weight, std::string* error)
{
    const auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!impl_->dc && !(impl_->dc = CreateCompatibleDC(nullptr)))
        return fail("GDI gave no device context");
    const HFONT font = impl_->GetFont(style);
    if (!font)
        return fail("GDI has no font for \"" + style.font + "\"");
    const std::wstring text = WidenUtf8(utf8);
    HDC dc = impl_->dc;
    const Impl::Line line = impl_->Measure(font, text);
    const int pad = line.pad;
    const int w = line.extent.cx + 2 * pad;
    const int h = line.height;
    const HGDIOBJ oldFont = SelectObject(dc, font);
    bool drawn = false;
    if (w > 0 && h > 0 && !text.empty()) {
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h; // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap && bits) {
            const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
            std::fill_n(static_cast<std::uint32_t*>(bits), static_cast<std::size_t>(w) * h, 0u);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(255, 255, 255));
            TextOutW(dc, pad, 0, text.c_str(), static_cast<int>(text.size()));
            GdiFlush();
            // Grey-scale anti-aliasing: every channel holds the coverage; take the largest in
            // case the system smooths with sub-pixel colours.
            std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * h);
            const auto* px = static_cast<const std::uint8_t*>(bits);
            for (std::size_t i = 0; i < coverage.size(); ++i)
                coverage[i] = std::max({ px[4 * i], px[4 * i + 1], px[4 * i + 2] });
            SelectObject(dc, oldBitmap);

            const POINT origin = LineOrigin(style, rect, line.extent, h);
            surface.BlendMask(coverage.data(), w, w, h, origin.x - pad, origin.y, style.color, weight);
            drawn = true;
        }
        if (bitmap)
            DeleteObject(bitmap);
    } else {
        drawn = true; // nothing to draw
    }
    SelectObject(dc, oldFont);
    return drawn ? true : fail("GDI could not make a bitmap for the text");
}

IRECT TextRenderer::Bounds(const IText& style, const std::string& utf8, const IRECT& rect)
{
    if (!impl_->dc && !(impl_->dc = CreateCompatibleDC(nullptr)))
        return rect;
    const HFONT font = impl_->GetFont(style);
    if (!font)
        return rect;
    const std::wstring text = WidenUtf8(utf8);
    if (text.empty())
        return rect;
    // The block Draw blends: the text's extent with its overhang room, the line box high.
    const Impl::Line line = impl_->Measure(font, text);
    const POINT origin = LineOrigin(style, rect, line.extent, line.height);
    return rect.Union(
        IRECT(origin.x - line.pad, origin.y, origin.x + line.extent.cx + line.pad, origin.y + line.height));
}
