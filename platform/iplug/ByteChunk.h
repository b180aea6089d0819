// Growable byte buffer for saved state: little-endian 8-byte doubles, appended and read by
// position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ByteChunk {
public:
    ByteChunk() = default;
    ByteChunk(const void* data, std::size_t size);

    // Appends the 8 bytes of v, least significant first. False when the buffer cannot grow.
    bool PutDouble(double v);
    bool PutBytes(const void* data, std::size_t size);

    // Reads the double at pos. Returns the position after it, or -1 (v untouched) when fewer
    // than 8 bytes remain from pos or pos is negative.
    int GetDouble(double* v, int pos) const;

    const std::uint8_t* Data() const { return bytes_.data(); }
    std::uint8_t* Data() { return bytes_.data(); }
    int Size() const { return static_cast<int>(bytes_.size()); }
    void Resize(std::size_t size) { bytes_.resize(size); }
    void Clear() { bytes_.clear(); }

private:
    std::vector<std::uint8_t> bytes_;
};
