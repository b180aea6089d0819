// Pixels read back from an editor window held against the graphics context's surface.
#pragma once

#include "platform/graphics/Surface.h"
#include "tools/host/WindowPixels.h"

#include <cstddef>
#include <cstdint>

namespace tdl::test {

// Pixels of a window that differ from the surface (R, G and B compared); every pixel when the
// sizes differ.
inline int PixelsDifferingFromSurface(const tdl::host::WindowPixels& pixels, const Surface& surface)
{
    if (pixels.width != surface.Width() || pixels.height != surface.Height())
        return pixels.width * pixels.height;
    int differing = 0;
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* shown = &pixels.rgba[static_cast<std::size_t>(y) * pixels.width * 4];
        const std::uint8_t* drawn = surface.Pixels() + static_cast<std::size_t>(y) * surface.StrideBytes();
        for (int x = 0; x < pixels.width; ++x, shown += 4, drawn += 4) {
            if (shown[0] != drawn[0] || shown[1] != drawn[1] || shown[2] != drawn[2])
                ++differing;
        }
    }
    return differing;
}

} // namespace tdl::test
