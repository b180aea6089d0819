// Helpers of the golden tests: a 64-bit FNV-1a hash over the raw bytes of doubles, a
// deterministic stereo test signal and the schedule of blocks every case runs.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace golden {

// FNV-1a over the bytes of every value added: two results agree only when every value agreed
// bit for bit (a -0.0 for a 0.0 or another NaN pattern changes the hash).
class Hash {
public:
    void Add(double v)
    {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes) {
            value_ ^= b;
            value_ *= 0x100000001B3ull;
        }
    }
    void Add(const double* v, int count)
    {
        for (int i = 0; i < count; ++i)
            Add(v[i]);
    }
    void Add(int v) { Add(static_cast<double>(v)); }
    void Add(bool v) { Add(v ? 1.0 : 0.0); }

    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xCBF29CE484222325ull;
};

inline std::string Hex(uint64_t v)
{
    std::ostringstream s;
    s << "0x" << std::hex << std::uppercase << std::setw(16) << std::setfill('0') << v << "ull";
    return s.str();
}

// A block of the schedule: its frame count and the peak amplitude of its signal; amplitude 0
// is exact digital silence.
struct Block {
    int frames;
    double amplitude;
};

// Quiet, loud beyond full scale (the clip), a single frame, an empty block, a long quiet
// stretch, silence long enough for releases and decays, a loud return, a block longer than
// the compressors' oversampling buffer holds at once, and a trailing silence.
inline const std::vector<Block>& Schedule()
{
    static const std::vector<Block> blocks = {
        { 512, 0.25 },
        { 512, 1.5 },
        { 333, 0.7 },
        { 1, 0.9 },
        { 0, 0.5 },
        { 2048, 0.02 },
        { 512, 0.0 },
        { 512, 0.0 },
        { 1500, 0.0 },
        { 777, 1.1 },
        { 9000, 0.6 },
        { 256, 0.0 },
        { 512, 0.4 },
    };
    return blocks;
}

// A loud stretch, then the given seconds of digital silence at 48 kHz, then a loud block again.
// Long silences let filters and envelopes fed a constant decay into the subnormal range and
// settle there (the DC blocker after about 11 s, the FET envelope after about 50 s, the VU
// followers after about 100 s).
inline std::vector<Block> SilenceOf(int seconds)
{
    std::vector<Block> blocks = { { 4096, 0.8 } };
    for (int i = 0; i < seconds * 48000 / 512; ++i)
        blocks.push_back({ 512, 0.0 });
    blocks.push_back({ 512, 0.6 });
    return blocks;
}

inline const std::vector<Block>& LongSilence()
{
    static const std::vector<Block> blocks = SilenceOf(13);
    return blocks;
}

inline const std::vector<Block>& VeryLongSilence()
{
    static const std::vector<Block> blocks = SilenceOf(110);
    return blocks;
}

// Two sines and a little pseudo-random noise per channel, different on each side, with a
// phase that runs on from block to block. Generated with integer noise and the library sine,
// so the same build gives the same samples on every run.
class StereoSignal {
public:
    std::vector<double> Next(const Block& block)
    {
        std::vector<double> frames(2 * static_cast<size_t>(block.frames), 0.0);
        for (int i = 0; i < block.frames; ++i, ++t_) {
            if (block.amplitude == 0.0)
                continue;
            const double a = block.amplitude;
            const double t = static_cast<double>(t_);
            frames[2 * i] = a * (0.6 * std::sin(0.0123 * t) + 0.25 * std::sin(0.37 * t) + 0.15 * Noise());
            frames[2 * i + 1]
                = a * (0.7 * std::sin(0.0171 * t + 0.4) + 0.2 * std::sin(0.91 * t) + 0.1 * Noise());
        }
        return frames;
    }

private:
    double Noise()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

    uint32_t state_ = 20240607u;
    long t_ = 0;
};

} // namespace golden
