/*
 * Converts a cairo image surface, whose pixels are premultiplied 32-bit words, into straight 8-bit
 * RGBA rows and passes them to libpng at compression level 9 with no transforms. The whole image
 * is converted into one buffer before the file is opened, and libpng is set up only after that.
 * Each failure prints to stderr and returns false, and a small guard closes the file on every
 * return path.
 */
#include "tools/artwork/PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace art {

namespace {

// cairo keeps colour premultiplied by alpha; PNG wants it straight.
std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha)
{
    // Fully transparent pixels carry no colour, so they come out as zero instead of dividing by
    // zero.
    if (alpha == 0)
        return 0;
    // Adding alpha/2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    return static_cast<std::uint8_t>((channel * 255u + alpha / 2u) / alpha);
}

// Closes the file when WriteRgbaPng returns by any path, which is after png_destroy_write_struct
// has run.
struct FileCloser {
    std::FILE* file;
    ~FileCloser()
    {
        if (file != nullptr)
            std::fclose(file);
    }
};

} // namespace

bool WriteRgbaPng(cairo_surface_t* surface, const std::string& path)
{
    // Flushing makes pending drawing reach the pixel data that is read below.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* in
            = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4u;
        for (int x = 0; x < width; ++x) {
            // Reading the pixel as a 32-bit word puts alpha in the top byte, then red, green and
            // blue, on any byte order.
            const std::uint32_t px = in[x];
            const std::uint32_t a = px >> 24;
            out[4 * x + 0] = Unpremultiply((px >> 16) & 0xFFu, a);
            out[4 * x + 1] = Unpremultiply((px >> 8) & 0xFFu, a);
            out[4 * x + 2] = Unpremultiply(px & 0xFFu, a);
            out[4 * x + 3] = static_cast<std::uint8_t>(a);
        }
        // Each row pointer aims into rgba, which has to stay alive until png_write_png has run.
        rows[static_cast<std::size_t>(y)] = out;
    }

    FileCloser file { std::fopen(path.c_str(), "wb") };
    if (file.file == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // If the write struct could not be made, info stays null too, so one check covers both
    // failures.
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::fprintf(stderr, "libpng cannot start writing %s\n", path.c_str());
        return false;
    }
    // libpng jumps back here on a write error; the structs are freed and the call reports failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "libpng failed writing %s\n", path.c_str());
        return false;
    }
    png_init_io(png, file.file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace art
