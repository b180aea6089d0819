// Writes the synthetic images of images/manifest.tsv into <folder>/img, for the embedding in
// the graphics tests.
#include "platform/graphics/PngCodec.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Fills a w x h image with one colour and splits its rows evenly into frames: frameHeight = h /
// frames, so knob.png gets 30 / 5 = 6.
bool Write(const std::string& path, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
    std::uint8_t a, int frames = 1)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    const int frameHeight = h / frames;
    for (int y = 0; y < h; ++y) {
        // Frame k is darkened by 50 k, so frames differ.
        const int shade = 50 * (y / frameHeight);
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(r + shade);
            p[1] = static_cast<std::uint8_t>(g + shade);
            p[2] = static_cast<std::uint8_t>(b + shade);
            p[3] = a;
        }
    }
    std::string error;
    if (!WritePngFile(path.c_str(), rgba.data(), w, h, w * 4, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/img";
    // This also creates any missing parent folders.
    std::filesystem::create_directories(dir);
    // Sizes and colours must match kManifest in image_loading_test. The && chain stops at the
    // first failed write.
    const bool ok = Write(dir + "/panel.png", 20, 12, 10, 20, 30, 255)
        && Write(dir + "/knob.png", 6, 30, 0, 0, 0, 255, 5)
        && Write(dir + "/button.png", 10, 8, 0, 128, 205, 128, 2);
    return ok ? 0 : 1;
}
