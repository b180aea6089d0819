// PNG decoding and encoding through libpng, as 8-bit RGBA with straight alpha. Every failure
// comes back as false with a reason: nothing throws, aborts or jumps out of these functions,
// whatever the input bytes hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
};

// Size of a PNG's image as stored: 8-bit RGBA, or another layout that decoding converts.
struct PngHeader {
    int width = 0;
    int height = 0;
    bool rgba8 = false; // stored as 8-bit RGBA (no palette, no 16-bit samples)
};

// Reads the header of the PNG held in data.
bool ReadPngHeader(const unsigned char* data, std::size_t size, PngHeader* header, std::string* error);

// Decodes the PNG held in data into out. Images of more than kMaxPngPixels pixels are refused
// rather than allocated, since a damaged header can claim any size.
constexpr long long kMaxPngPixels = 1LL << 26;
bool DecodePng(const unsigned char* data, std::size_t size, DecodedImage* out, std::string* error);

// Encodes width x height RGBA pixels (rows strideBytes apart) as a PNG file or into memory.
bool WritePngFile(
    const char* path, const std::uint8_t* rgba, int width, int height, int strideBytes, std::string* error);
bool EncodePng(const std::uint8_t* rgba, int width, int height, int strideBytes,
    std::vector<unsigned char>* out, std::string* error);
