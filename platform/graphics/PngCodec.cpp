/*
 * Wraps libpng's simplified png_image API for 8-bit RGBA. BeginRead is the first step shared by
 * both readers: it checks the buffer and the signature and leaves the image opened for the
 * caller's next step. The writers build their settings with WriteImage. EncodePng runs the memory
 * writer twice: once to learn the size and once to fill the buffer. Errors go through Fail, which
 * writes only when the caller passed a string.
 */
#include "platform/graphics/PngCodec.h"

#include <png.h>

#include <new>

// The simplified libpng interface keeps its own error jump inside each call and reports a
// failure through png_image.message, so no longjmp crosses our frames.

namespace {
void Fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
}

bool BeginRead(png_image* image, const unsigned char* data, std::size_t size, std::string* error)
{
    *image = png_image {};
    image->version = PNG_IMAGE_VERSION;
    if (!data || size == 0) {
        Fail(error, "no data");
        return false;
    }
    constexpr std::size_t kSignatureBytes = 8;
    // The 8-byte signature is checked here first, so that short or foreign data gets a clearer
    // reason than libpng's own.
    if (size < kSignatureBytes || png_sig_cmp(data, 0, kSignatureBytes) != 0) {
        Fail(error, "not a PNG file (no PNG signature)");
        return false;
    }
    if (!png_image_begin_read_from_memory(image, data, size)) {
        // An empty libpng message falls back to a fixed reason, so *error is never left empty on
        // failure.
        Fail(error, image->message[0] ? image->message : "not a readable PNG");
        png_image_free(image);
        return false;
    }
    return true;
}
} // namespace

bool ReadPngHeader(const unsigned char* data, std::size_t size, PngHeader* header, std::string* error)
{
    png_image image;
    if (!BeginRead(&image, data, size, error))
        return false;
    header->width = static_cast<int>(image.width);
    header->height = static_cast<int>(image.height);
    // Reports the format libpng describes for the file as stored, before any conversion is asked
    // for.
    header->rgba8 = image.format == PNG_FORMAT_RGBA;
    png_image_free(&image);
    return true;
}

bool DecodePng(const unsigned char* data, std::size_t size, DecodedImage* out, std::string* error)
{
    png_image image;
    if (!BeginRead(&image, data, size, error))
        return false;
    // The product is taken in 64 bits, so a header claiming 70000 x 70000 gives 4900000000 pixels
    // and is refused against kMaxPngPixels (67108864) instead of wrapping.
    const long long pixels = static_cast<long long>(image.width) * image.height;
    if (image.width == 0 || image.height == 0 || pixels > kMaxPngPixels) {
        Fail(error, "implausible size " + std::to_string(image.width) + " x " + std::to_string(image.height));
        png_image_free(&image);
        return false;
    }
    // Requesting RGBA makes libpng convert palette, grey and 16-bit images to 8-bit RGBA, which
    // matches a buffer of width * height * 4 bytes.
    image.format = PNG_FORMAT_RGBA;
    DecodedImage decoded;
    try {
        // Even below the pixel cap the allocation can fail; bad_alloc is caught so that nothing
        // leaves this function by an exception.
        decoded.rgba.resize(static_cast<std::size_t>(pixels) * 4);
    } catch (const std::bad_alloc&) {
        Fail(error, "out of memory for " + std::to_string(pixels) + " pixels");
        png_image_free(&image);
        return false;
    }
    // A row stride of 0 lets libpng derive packed rows from width and format.
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
        Fail(error, image.message[0] ? image.message : "damaged image data");
        png_image_free(&image);
        return false;
    }
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    *out = std::move(decoded);
    return true;
}

namespace {
png_image WriteImage(int width, int height)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return image;
}
} // namespace

bool WritePngFile(
    const char* path, const std::uint8_t* rgba, int width, int height, int strideBytes, std::string* error)
{
    if (!rgba || width <= 0 || height <= 0) {
        Fail(error, "nothing to write");
        return false;
    }
    png_image image = WriteImage(width, height);
    // strideBytes is passed to libpng as the row stride; 0 there means rows packed at width * 4
    // bytes.
    if (!png_image_write_to_file(&image, path, 0, rgba, strideBytes, nullptr)) {
        Fail(error, std::string(path) + ": " + (image.message[0] ? image.message : "write failed"));
        png_image_free(&image);
        return false;
    }
    return true;
}

bool EncodePng(const std::uint8_t* rgba, int width, int height, int strideBytes,
    std::vector<unsigned char>* out, std::string* error)
{
    if (!rgba || width <= 0 || height <= 0) {
        Fail(error, "nothing to encode");
        return false;
    }
    png_image image = WriteImage(width, height);
    png_alloc_size_t size = 0;
    // With a null buffer, this first call only reports the needed byte count in size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, strideBytes, nullptr)) {
        Fail(error, image.message[0] ? image.message : "encode failed");
        png_image_free(&image);
        return false;
    }
    out->resize(size);
    // The actual write starts from a freshly built struct with the same settings as the size
    // query.
    image = WriteImage(width, height);
    if (!png_image_write_to_memory(&image, out->data(), &size, 0, rgba, strideBytes, nullptr)) {
        Fail(error, image.message[0] ? image.message : "encode failed");
        png_image_free(&image);
        return false;
    }
    // Trims the buffer to the byte count the second call reports.
    out->resize(size);
    return true;
}
