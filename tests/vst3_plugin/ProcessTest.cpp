// Processing through the bundle as hosts drive it: blocks of any length (longer than the
// announced maximum included), blocks of no samples and no buffers that carry changes, the
// host bypass, the transport, the mono layout, extreme sample rates, the output's silence
// flags, and no allocation.
#include "alloc_counter.h"
#include "tests/vst3_plugin/ActiveSettings.h"
#include "tests/vst3_plugin/BundleHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

namespace bundle_test {
namespace {

constexpr unsigned kSeed = 20240607; // the compressors draw their right-channel offsets from rand

// Instances made one after the other from the same seed are alike, offsets included.
std::unique_ptr<PluginInstance> MakeSeeded(VstModule& module)
{
    std::srand(kSeed);
    return std::make_unique<PluginInstance>(module.Factory());
}

struct Rendered {
    std::vector<double> channels[2];
};

// Runs the signal through in consecutive blocks of the given sizes (a size of 0 is a call
// with buffers but no samples).
Rendered Render(PluginInstance& plugin, int channels, bool use64, int32 capacity,
                const std::vector<int32>& sizes, const std::vector<double> (&input)[2])
{
    HostBlock block(channels, capacity, use64);
    Rendered out;
    std::size_t at = 0;
    for (int32 n : sizes) {
        for (int c = 0; c < channels; ++c)
            block.SetInput(c, input[c].data() + at, n);
        EXPECT_EQ(block.Run(plugin.Processor(), n), kResultOk);
        for (int c = 0; c < channels; ++c)
            for (int32 i = 0; i < n; ++i)
                out.channels[c].push_back(block.Output(c, i));
        at += static_cast<std::size_t>(n);
    }
    return out;
}

// At the defaults nothing in the chain depends on how the audio is cut into blocks, so any
// partition, and pieces of a block longer than the announced maximum, give the same samples.
TEST(Vst3Process, BlocksOfAnyLengthGiveTheSameAudio)
{
    constexpr double kRate = 48000.0;
    std::mt19937 random(7);
    std::uniform_int_distribution<int32> size(0, 8191);
    std::vector<int32> randomSizes;
    std::int64_t total = 0;
    while (total < 60000) {
        randomSizes.push_back(size(random));
        total += randomSizes.back();
    }
    const std::vector<int32> evenSizes(static_cast<std::size_t>(total / 500), 500);
    total = total / 500 * 500;
    randomSizes.push_back(0);
    const std::vector<double> input[2] = {TestSignal(0, total + 8192, kRate), TestSignal(1, total + 8192, kRate)};

    VstModule module(kBundlePath);
    const struct {
        const char* label;
        int32 maxBlock;
        const std::vector<int32>& sizes;
    } runs[] = {
        {"blocks of 500", 500, evenSizes},
        {"random sizes within the maximum", 8192, randomSizes},
        {"random sizes beyond a maximum of 1000", 1000, randomSizes},
    };
    Rendered reference;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.label);
        auto plugin = MakeSeeded(module);
        StartProcessing(*plugin, {kRate, run.maxBlock, 2, true});
        const Rendered out = Render(*plugin, 2, true, 8192, run.sizes, input);
        StopProcessing(*plugin);
        for (int c = 0; c < 2; ++c) {
            ASSERT_GE(out.channels[c].size(), static_cast<std::size_t>(total));
            if (reference.channels[c].empty())
                reference.channels[c].assign(out.channels[c].begin(), out.channels[c].begin() + total);
            for (std::int64_t i = 0; i < total; ++i)
                ASSERT_EQ(out.channels[c][i], reference.channels[c][i]) << "channel " << c << " frame " << i;
        }
    }
}

TEST(Vst3Process, EmptyBlocksWithoutBuffersCarryChanges)
{
    VstModule module(kBundlePath);
    PluginInstance plugin(module.Factory());
    StartProcessing(plugin, {48000.0, 64, 2, false});
    IEditController* controller = plugin.Controller();
    ASSERT_EQ(HostBlock::RunEmpty(plugin.Processor(), nullptr), kResultOk);

    // The plug-in's own bypass on and "Input Gain" at -20 dB: the output is the input times 0.1.
    const double minus20 = controller->plainParamToNormalized(kInputGainId, -20.0);
    ASSERT_EQ(HostBlock::RunEmpty(plugin.Processor(), MakeChanges({{kBypassId, 1.0}, {kInputGainId, minus20}}).get()),
              kResultOk);
    EXPECT_EQ(controller->getParamNormalized(kBypassId), 1.0);
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(kInputGainId), minus20);

    HostBlock block(2, 64, false);
    const auto [left, right] = SetStereoTestInput(block, 64, 48000.0);
    ASSERT_EQ(block.Run(plugin.Processor(), 64), kResultOk);
    for (int32 i = 0; i < 64; ++i) {
        EXPECT_NEAR(block.Output(0, i), static_cast<float>(left[i]) * 0.1, 1e-7);
        EXPECT_NEAR(block.Output(1, i), static_cast<float>(right[i]) * 0.1, 1e-7);
    }

    // The last point of a queue wins.
    auto changes = MakeChanges({{kRoutingId, 0.0}});
    int32 index = 0;
    changes->getParameterData(0)->addPoint(17, 0.8, index);
    ASSERT_EQ(HostBlock::RunEmpty(plugin.Processor(), changes.get()), kResultOk);
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(kRoutingId), 0.8);
    StopProcessing(plugin);
}

TEST(Vst3Process, HostBypassCopiesInputAndLeavesThePluginAlone)
{
    VstModule module(kBundlePath);
    PluginInstance plugin(module.Factory());
    StartProcessing(plugin, {44100.0, 256, 2, false});
    IEditController* controller = plugin.Controller();
    HostBlock block(2, 256, false);
    const auto [left, right] = SetStereoTestInput(block, 256, 44100.0);

    // A stopped transport switches "Auto input Gain" off in every block the plug-in processes,
    // which shows whether it was called.
    block.context.state = 0;
    ASSERT_EQ(controller->setParamNormalized(kAutoInputGainId, 1.0), kResultOk);
    ASSERT_EQ(block.Run(plugin.Processor(), 256, MakeChanges({{kHostBypassId, 1.0}}).get()), kResultOk);
    for (int32 i = 0; i < 256; ++i) {
        ASSERT_EQ(block.Output(0, i), static_cast<float>(left[i]));
        ASSERT_EQ(block.Output(1, i), static_cast<float>(right[i]));
    }
    EXPECT_EQ(controller->getParamNormalized(kAutoInputGainId), 1.0);

    // Playing, the automatic gain stays on; without a context the host counts as stopped.
    ASSERT_EQ(block.Run(plugin.Processor(), 256, MakeChanges({{kHostBypassId, 0.0}}).get()), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(kAutoInputGainId), 0.0);
    ASSERT_EQ(controller->setParamNormalized(kAutoInputGainId, 1.0), kResultOk);
    block.context.state = ProcessContext::kPlaying;
    ASSERT_EQ(block.Run(plugin.Processor(), 256), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(kAutoInputGainId), 1.0);
    block.withContext = false;
    ASSERT_EQ(block.Run(plugin.Processor(), 256), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(kAutoInputGainId), 0.0);
    StopProcessing(plugin);
}

TEST(Vst3Process, MonoLayoutIsTheStereoChainWithASilentSecondChannel)
{
    constexpr double kRate = 44100.0;
    constexpr int32 kFrames = 20000;
    const std::vector<double> input[2] = {TestSignal(0, kFrames, kRate), std::vector<double>(kFrames, 0.0)};
    const std::vector<int32> sizes(kFrames / 400, 400);
    VstModule module(kBundlePath);
    for (bool use64 : {false, true}) {
        SCOPED_TRACE(use64 ? "64-bit" : "32-bit");
        Rendered out[2];
        for (int channels : {1, 2}) {
            auto plugin = MakeSeeded(module);
            for (const PlainSetting& s : ActiveSettings(false))
                SetPlain(*plugin, s.title, s.plain);
            StartProcessing(*plugin, {kRate, 400, channels, use64});
            out[channels - 1] = Render(*plugin, channels, use64, 400, sizes, input);
            StopProcessing(*plugin);
        }
        ASSERT_EQ(out[0].channels[0].size(), static_cast<std::size_t>(kFrames));
        EXPECT_TRUE(out[0].channels[1].empty());
        EXPECT_EQ(out[0].channels[0], out[1].channels[0]);
    }
}

TEST(Vst3Process, EverySampleRateGivesFiniteOutputWithEverythingActive)
{
    VstModule module(kBundlePath);
    for (double rate : {1234.5678, 8000.0, 22050.0, 44100.0, 96000.0, 192000.0, 384000.0, 1234567.8}) {
        SCOPED_TRACE(::testing::Message() << rate << " Hz");
        PluginInstance plugin(module.Factory());
        for (const PlainSetting& s : ActiveSettings(true))
            SetPlain(plugin, s.title, s.plain);
        SetPlain(plugin, "Auto input Gain", 1.0);
        SetPlain(plugin, "Auto output Gain", 1.0);
        StartProcessing(plugin, {rate, 256, 2, false});
        const std::int64_t blocks = std::max<std::int64_t>(16, static_cast<std::int64_t>(rate * 0.25) / 256);
        const std::vector<double> input[2] = {TestSignal(0, blocks * 256, rate), TestSignal(1, blocks * 256, rate)};
        const Rendered out = Render(plugin, 2, false, 256, std::vector<int32>(blocks, 256), input);
        StopProcessing(plugin);
        double energy = 0.0;
        for (const auto& channel : out.channels) {
            for (double s : channel) {
                ASSERT_TRUE(std::isfinite(s));
                energy += s * s;
            }
        }
        EXPECT_GT(energy, 0.0);
    }
}

// The output's silence flags: set for each channel that comes out all zero, clear for every
// other, in both sample sizes and both layouts. "Bypass" passes the input on at 0 dB, so a
// silent input channel gives a silent output channel; a single sample at the end of the block
// is enough for sound; the chain itself never leaves a channel exactly zero.
TEST(Vst3Process, SilenceFlagsMarkTheChannelsThatComeOutAllZero)
{
    constexpr int32 kFrames = 300;
    enum Content { kSilent, kSound, kLastSampleOnly };
    const struct {
        const char* name;
        int channels;
        bool bypass;
        Content left, right;
        uint64 flags;
    } cases[] = {
        { "stereo, both silent", 2, true, kSilent, kSilent, 0b11 },
        { "stereo, left silent", 2, true, kSilent, kSound, 0b01 },
        { "stereo, right silent", 2, true, kSound, kSilent, 0b10 },
        { "stereo, left silent but its last sample", 2, true, kLastSampleOnly, kSilent, 0b10 },
        { "stereo, sound", 2, true, kSound, kSound, 0 },
        { "mono, silent", 1, true, kSilent, kSilent, 0b1 },
        { "mono, sound", 1, true, kSound, kSilent, 0 },
        { "stereo, silence through the chain", 2, false, kSilent, kSilent, 0 },
    };
    auto input = [&](Content content, int channel) {
        std::vector<double> samples(kFrames, 0.0);
        if (content == kSound)
            samples = TestSignal(channel, kFrames, 44100.0);
        if (content == kLastSampleOnly)
            samples.back() = 0.25;
        return samples;
    };
    VstModule module(kBundlePath);
    for (bool use64 : { false, true }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (use64 ? ", 64-bit" : ", 32-bit"));
            PluginInstance plugin(module.Factory());
            SetPlain(plugin, "Bypass", c.bypass ? 1.0 : 0.0);
            StartProcessing(plugin, { 44100.0, 256, c.channels, use64 });
            HostBlock block(c.channels, kFrames, use64);
            const Content contents[2] = { c.left, c.right };
            for (int ch = 0; ch < c.channels; ++ch)
                block.SetInput(ch, input(contents[ch], ch).data(), kFrames);
            ASSERT_EQ(block.Run(plugin.Processor(), kFrames), kResultOk);
            EXPECT_EQ(block.outputSilenceFlags, c.flags);
            StopProcessing(plugin);
        }
    }
}

TEST(Vst3Process, TheAudioPathAllocatesNothing)
{
    VstModule module(kBundlePath);
    for (bool use64 : {false, true}) {
        SCOPED_TRACE(use64 ? "64-bit" : "32-bit");
        PluginInstance plugin(module.Factory());
        for (const PlainSetting& s : ActiveSettings(true))
            SetPlain(plugin, s.title, s.plain);
        StartProcessing(plugin, {48000.0, 512, 2, use64});
        HostBlock block(2, 4096, use64);
        SetStereoTestInput(block, 4096, 48000.0);
        auto changes = MakeChanges({{kInputGainId, 0.5}, {kRoutingId, 0.6}, {kHostBypassId, 0.0}});
        ASSERT_EQ(block.Run(plugin.Processor(), 512), kResultOk);

        tdl::test::AllocationScope scope;
        for (int32 n : {512, 1, 300, 4096, 0, 511})
            EXPECT_EQ(block.Run(plugin.Processor(), n, changes.get()), kResultOk);
        EXPECT_EQ(HostBlock::RunEmpty(plugin.Processor(), changes.get()), kResultOk);
        EXPECT_EQ(scope.Allocations(), 0u);
        StopProcessing(plugin);
    }
    // The counter sees the bundle's allocations: making an instance allocates.
    tdl::test::AllocationScope scope;
    PluginInstance plugin(module.Factory());
    EXPECT_GT(scope.Allocations(), 0u);
}

} // namespace
} // namespace bundle_test
