/*
 * Implements the RGBA surface's drawing in 8-bit fixed point. Blit and BlendMask first intersect
 * the target block with the clip, then walk the remaining rows. Each source alpha and the call's
 * weight become a coverage of 0..256, and BlendPixel mixes the pixel towards the source by that
 * coverage; Copy rows bypass blending. Fill works inside the clip, while WritePng exports the
 * whole buffer.
 */
#include "platform/graphics/Surface.h"

#include "platform/graphics/PngCodec.h"

#include <cmath>
#include <cstring>

namespace {
// Blending works in fixed point: a weight of 1 is 256, so a fully opaque source at weight 1
// replaces the surface exactly and alpha 0 leaves it untouched.
constexpr int kOne = 256;

int WeightFixed(float weight)
{
    // Written as !(weight > 0) so that NaN, like zero and negative weights, gives 0.
    if (!(weight > 0.0f))
        return 0;
    // Weight 0.5 gives lround(128.0) = 128; anything at or above 1 is capped at 256.
    return weight >= 1.0f ? kOne : static_cast<int>(std::lround(weight * kOne));
}

// Coverage a in 0..256 of a source alpha 0..255 at a fixed-point weight.
inline int Coverage(int alpha, int weightFixed)
{
    // Rounded division: alpha 255 at weight 256 gives (65280 + 127) / 255 = 256, full coverage;
    // alpha 128 at weight 128 gives 16511 / 255 = 64.
    return (alpha * weightFixed + 127) / 255;
}

inline std::uint8_t Mix(int src, int dst, int a)
{
    // Coverage 256 returns src exactly, since (src * 256 + 128) >> 8 = src; coverage 0 returns
    // dst.
    return static_cast<std::uint8_t>((src * a + dst * (kOne - a) + kOne / 2) >> 8);
}

inline void BlendPixel(std::uint8_t* d, int r, int g, int b, int a)
{
    d[0] = Mix(r, d[0], a);
    d[1] = Mix(g, d[1], a);
    d[2] = Mix(b, d[2], a);
    // Alpha moves towards 255: coverage 128 over a transparent pixel gives (32640 + 128) >> 8 =
    // 128.
    d[3] = Mix(255, d[3], a);
}
} // namespace

Surface::Surface(int width, int height)
    : width_(width > 0 ? width : 0)
    , height_(height > 0 ? height : 0)
    , clip_(0, 0, width_, height_)
    , pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0)
{
}

IColor Surface::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return { 0, 0, 0, 0 };
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Stored bytes are R, G, B, A, while IColor takes A first.
    return { p[3], p[0], p[1], p[2] };
}

void Surface::SetClip(const IRECT& clip)
{
    // Intersecting with the surface keeps every later row and column index inside pixels_.
    clip_ = clip.Intersection(IRECT(0, 0, width_, height_));
}

void Surface::Blit(
    const std::uint8_t* src, int srcStride, int w, int h, int x, int y, const IChannelBlend& blend)
{
    // Clipping the destination is what limits both the source reads and the writes to the visible
    // part.
    const IRECT area = IRECT(x, y, x + w, y + h).Intersection(clip_);
    if (area.Empty() || !src)
        return;
    const int weightFixed = WeightFixed(blend.weight);
    for (int py = area.T; py < area.B; ++py) {
        // The source starts at the clipped area's offset from (x, y): x = -3 clipped to L = 0
        // starts 3 pixels, or 12 bytes, into each row.
        const std::uint8_t* s = src + static_cast<std::size_t>(py - y) * srcStride + (area.L - x) * 4;
        std::uint8_t* d = &pixels_[(static_cast<std::size_t>(py) * width_ + area.L) * 4];
        if (blend.method == IChannelBlend::Method::Copy) {
            // Copy ignores weight and source alpha and overwrites all four bytes of each pixel.
            std::memcpy(d, s, static_cast<std::size_t>(area.W()) * 4);
            continue;
        }
        for (int px = area.L; px < area.R; ++px, s += 4, d += 4) {
            const int a = Coverage(s[3], weightFixed);
            if (a != 0)
                BlendPixel(d, s[0], s[1], s[2], a);
        }
    }
}

void Surface::BlendMask(
    const std::uint8_t* mask, int maskStride, int w, int h, int x, int y, const IColor& color, float weight)
{
    const IRECT area = IRECT(x, y, x + w, y + h).Intersection(clip_);
    if (area.Empty() || !mask)
        return;
    const int weightFixed = WeightFixed(weight);
    for (int py = area.T; py < area.B; ++py) {
        const std::uint8_t* m = mask + static_cast<std::size_t>(py - y) * maskStride + (area.L - x);
        std::uint8_t* d = &pixels_[(static_cast<std::size_t>(py) * width_ + area.L) * 4];
        for (int px = area.L; px < area.R; ++px, ++m, d += 4) {
            // Mask value and colour alpha combine first: 255 and 128 give (32640 + 127) / 255 =
            // 128. That value is then scaled by the weight like a source alpha.
            const int a = Coverage((*m * color.A + 127) / 255, weightFixed);
            if (a != 0)
                BlendPixel(d, color.R, color.G, color.B, a);
        }
    }
}

void Surface::Fill(const IColor& color)
{
    // Fill replaces pixels outright, alpha included, without blending, and only inside the clip.
    for (int py = clip_.T; py < clip_.B; ++py) {
        std::uint8_t* d = &pixels_[(static_cast<std::size_t>(py) * width_ + clip_.L) * 4];
        for (int px = clip_.L; px < clip_.R; ++px, d += 4) {
            d[0] = static_cast<std::uint8_t>(color.R);
            d[1] = static_cast<std::uint8_t>(color.G);
            d[2] = static_cast<std::uint8_t>(color.B);
            d[3] = static_cast<std::uint8_t>(color.A);
        }
    }
}

bool Surface::WritePng(const char* path, std::string* error) const
{
    // The clip does not apply here: the whole surface is written. A 0 x 0 surface is refused by
    // WritePngFile as nothing to write.
    return WritePngFile(path, pixels_.data(), width_, height_, StrideBytes(), error);
}
