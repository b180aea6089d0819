// Pixels read back from a window on the screen, as the editor commands and tests take them.
#pragma once

#include <cstdint>
#include <vector>

namespace tdl::host {

// 8-bit R, G, B, A per pixel (A always 255), rows top to bottom.
struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

} // namespace tdl::host
