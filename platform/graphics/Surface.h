// The off-screen RGBA surface the controls draw on: 8-bit R, G, B, A per pixel in memory
// order, rows top to bottom. All drawing is limited to the current clip rectangle, which never
// reaches outside the surface. Used on the editor's drawing thread only.
#pragma once

#include "platform/graphics/IGraphicsTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class Surface {
public:
    Surface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int StrideBytes() const { return width_ * 4; }
    const std::uint8_t* Pixels() const { return pixels_.data(); }
    // The pixel at (x, y) as (A, R, G, B); transparent black outside the surface.
    IColor PixelAt(int x, int y) const;

    void SetClip(const IRECT& clip);
    const IRECT& Clip() const { return clip_; }

    // Draws a w x h block of RGBA source pixels (rows srcStride bytes apart) with its top-left
    // corner at (x, y). Alpha blending: every channel moves from the surface towards the source
    // by alpha / 255 * weight; Copy writes the source bytes unchanged.
    void Blit(const std::uint8_t* src, int srcStride, int w, int h, int x, int y, const IChannelBlend& blend);

    // Paints colour through an 8-bit coverage mask (a rendered glyph): each pixel blends as a
    // source pixel of alpha coverage * colour alpha / 255, scaled by weight.
    void BlendMask(const std::uint8_t* mask, int maskStride, int w, int h, int x, int y, const IColor& color,
        float weight);

    // Sets every pixel inside the clip to colour.
    void Fill(const IColor& color);

    bool WritePng(const char* path, std::string* error) const;

private:
    int width_;
    int height_;
    IRECT clip_;
    std::vector<std::uint8_t> pixels_;
};
