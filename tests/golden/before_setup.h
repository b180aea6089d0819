// Blocks a host renders before it has set up processing (no sample rate yet), one table for
// every host format's wrapper. Each block must come out as silence, whatever the host's
// output buffers held, and must reach no module: rendered with a stopped transport, a block
// that ran the chain would switch off the automatic input gain of the format-parity settings,
// so an instance that is then set up and given the parity scenario would miss the shared hash.
#pragma once

#include "tests/golden/format_parity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace before_setup {

struct Block {
    int frames;
    double garbage; // what the host's output buffers hold before the call
};

// One frame, blocks within and beyond any block size a wrapper assumes before set-up, over
// values that would show if a single sample were left behind.
inline const std::vector<Block>& Blocks()
{
    static const std::vector<Block> blocks = {
        { 1, std::numeric_limits<double>::infinity() },
        { 64, std::numeric_limits<double>::quiet_NaN() },
        { 512, 7.0 },
        { 3000, -1e30 },
    };
    return blocks;
}

// Renders one block of `channels` channels of Sample through render(inputs, outputs, frames),
// with a signal in and the block's garbage in the outputs. Returns what is wrong with the
// outputs, or "" when every sample is zero.
template <class Sample, class Render> std::string RenderBlock(int channels, const Block& block, Render render)
{
    std::vector<Sample> in[2], out[2];
    Sample* inPtr[2];
    Sample* outPtr[2];
    for (int c = 0; c < 2; ++c) {
        in[c].resize(static_cast<size_t>(block.frames));
        for (int i = 0; i < block.frames; ++i)
            in[c][i] = static_cast<Sample>(0.5 * std::sin(0.01 * (i + 1) * (c + 1)));
        out[c].assign(static_cast<size_t>(block.frames), static_cast<Sample>(block.garbage));
        inPtr[c] = in[c].data();
        outPtr[c] = out[c].data();
    }
    render(inPtr, outPtr, block.frames);
    int notZero = 0, notFinite = 0;
    for (int c = 0; c < channels; ++c) {
        for (Sample s : out[c]) {
            notZero += s != Sample(0);
            notFinite += !std::isfinite(s);
        }
    }
    if (notZero == 0)
        return "";
    std::ostringstream problem;
    problem << notZero << " of " << channels * block.frames << " samples not zero, " << notFinite
            << " not finite";
    return problem.str();
}

// Every block of the table through render, each expected to come out silent.
template <class Sample, class Render> void ExpectSilentBlocks(int channels, Render render)
{
    for (const Block& block : Blocks())
        EXPECT_EQ(RenderBlock<Sample>(channels, block, render), "")
            << channels << " channel(s), " << block.frames << " frames over " << block.garbage;
}

} // namespace before_setup
