// One scenario that every host format's wrapper must render to the same bits: a new instance
// (the C library's generator seeded first, for the compressors' right-channel offsets), the
// parameters below set by normalised position as a host sets them, the host's set-up at
// 48 kHz with blocks of at most 512 frames, the transport playing, and the blocks of
// golden::Schedule() as 32-bit audio in the mono or the stereo layout. The result is a hash of
// every output sample the host receives.
//
// The expected hashes were taken from the VST3 wrapper (format_parity_vst3_test.cpp checks
// them there; the Windows ones are in golden_platform_hashes.h); a test of another format's wrapper that gives the same hashes renders exactly
// what the VST3 path renders. The plug-in cores of two formats cannot share a program, so
// the hashes are the meeting point.
#pragma once

#include "core/ParamIndex.h"
#include "tests/golden/golden_platform_hashes.h"
#include "tests/golden/golden_support.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace parity {

constexpr unsigned kSeed = 31337;
constexpr double kRate = 48000.0;
constexpr int kMaxBlock = 512;

// (parameter index, normalised position): every equaliser band at work, a VCA compressor in
// the first slot and a FET compressor in the second, both compressing, and the automatic
// input gain, which follows the transport.
inline const std::vector<std::pair<int, double>>& Settings()
{
    static const std::vector<std::pair<int, double>> settings = {
        {ParamIndex::HiPassFreq, 0.2},    {ParamIndex::LowShelfGain, 0.7},  {ParamIndex::LowMidGain, 0.65},
        {ParamIndex::HiMidGain, 0.3},     {ParamIndex::FilterGain, 0.6},    {ParamIndex::Dyn1Threshold, 0.35},
        {ParamIndex::Dyn1Ratio, 0.5},     {ParamIndex::Dyn2Type, 1.0 / 3.0}, {ParamIndex::Dyn2Threshold, 0.4},
        {ParamIndex::Dyn2Ratio, 0.6},     {ParamIndex::AutoInputGain, 1.0},
    };
    return settings;
}

struct Layout {
    const char* name;
    int channels;
    uint64_t linuxHash;
    // This platform's hash: the maths functions of Windows' C runtimes differ from glibc's.
    uint64_t Expected() const { return golden::ExpectedHash(name, linuxHash); }
};

inline const std::vector<Layout>& Layouts()
{
    static const std::vector<Layout> layouts = {
        {"format parity, mono", 1, 0x197EB52221C322EBull},
        {"format parity, stereo", 2, 0xE17934993F62E2FCull},
    };
    return layouts;
}

// Runs the schedule: renderBlock(inputs, outputs, frames) renders one block of `channels`
// 32-bit channels; returns the hash of every output sample.
template <class RenderBlock> uint64_t RenderSchedule(int channels, RenderBlock renderBlock)
{
    golden::StereoSignal signal;
    golden::Hash hash;
    for (const golden::Block& block : golden::Schedule()) {
        const std::vector<double> frames = signal.Next(block);
        std::vector<float> in[2], out[2];
        float* inPtr[2];
        float* outPtr[2];
        for (int c = 0; c < 2; ++c) {
            in[c].resize(static_cast<size_t>(block.frames) + 1);
            out[c].assign(static_cast<size_t>(block.frames) + 1, 0.0f);
            for (int i = 0; i < block.frames; ++i)
                in[c][i] = static_cast<float>(frames[2 * i + c]);
            inPtr[c] = in[c].data();
            outPtr[c] = out[c].data();
        }
        renderBlock(inPtr, outPtr, block.frames);
        for (int c = 0; c < channels; ++c) {
            for (int i = 0; i < block.frames; ++i)
                hash.Add(static_cast<double>(out[c][i]));
        }
    }
    return hash.Value();
}

} // namespace parity
