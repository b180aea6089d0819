// The shared scenario of format_parity.h through the VST3 wrapper, as a host drives it:
// controller values, set-up, then process() calls with 32-bit buses of the layout; and the
// same after the blocks of before_setup.h, in 32 and 64 bits, rendered before the set-up.
#include "tests/golden/before_setup.h"
#include "tests/golden/format_parity.h"

#include "core/Creation.h"
#include "core/TarvixDuskline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

template <class Sample> Sample**& ChannelsOf(AudioBusBuffers& bus);
template <> float**& ChannelsOf<float>(AudioBusBuffers& bus)
{
    return bus.channelBuffers32;
}
template <> double**& ChannelsOf<double>(AudioBusBuffers& bus)
{
    return bus.channelBuffers64;
}

// One process() call over buses of the layout; returns the output's silence flags.
template <class Sample>
uint64 Process(
    TarvixDuskline& plug, int channels, Sample** in, Sample** out, int frames, ProcessContext& context)
{
    AudioBusBuffers inBus {};
    inBus.numChannels = channels;
    ChannelsOf<Sample>(inBus) = in;
    AudioBusBuffers outBus {};
    outBus.numChannels = channels;
    outBus.silenceFlags = 0xF0;
    ChannelsOf<Sample>(outBus) = out;
    ProcessData data {};
    data.processMode = kRealtime;
    data.symbolicSampleSize = std::is_same_v<Sample, double> ? kSample64 : kSample32;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.processContext = &context;
    EXPECT_EQ(plug.process(data), kResultOk);
    return outBus.silenceFlags;
}

// Silent blocks in either sample size, with every host channel flagged as silent.
template <class Sample>
void ExpectSilenceBeforeSetUp(TarvixDuskline& plug, int channels, ProcessContext& context)
{
    const uint64 allChannels = (uint64(1) << channels) - 1;
    before_setup::ExpectSilentBlocks<Sample>(channels, [&](Sample** in, Sample** out, int frames) {
        EXPECT_EQ(Process(plug, channels, in, out, frames, context), allChannels);
    });
}

uint64_t RenderThroughVst3(int channels, bool blocksBeforeSetUp)
{
    std::srand(parity::kSeed);
    std::unique_ptr<TarvixDuskline> plug(CreateTarvixDuskline());
    EXPECT_EQ(plug->initialize(nullptr), kResultOk);
    SpeakerArrangement arrangement = SpeakerArr::ForChannelCount(channels);
    EXPECT_EQ(plug->setBusArrangements(&arrangement, 1, &arrangement, 1), kResultTrue);
    for (const auto& [index, normalized] : parity::Settings())
        plug->setParamNormalized(static_cast<ParamID>(index), normalized);
    ProcessContext context {};
    if (blocksBeforeSetUp) {
        ExpectSilenceBeforeSetUp<float>(*plug, channels, context);
        ExpectSilenceBeforeSetUp<double>(*plug, channels, context);
    }
    ProcessSetup setup{kRealtime, kSample32, parity::kMaxBlock, parity::kRate};
    EXPECT_EQ(plug->setupProcessing(setup), kResultOk);
    plug->setActive(true);
    plug->setProcessing(true);

    context.state = ProcessContext::kPlaying;
    context.sampleRate = parity::kRate;
    return parity::RenderSchedule(channels,
        [&](float** in, float** out, int frames) { Process(*plug, channels, in, out, frames, context); });
}

TEST(FormatParity, Vst3WrapperGivesTheSharedHashes)
{
    for (const parity::Layout& layout : parity::Layouts()) {
        EXPECT_EQ(golden::Hex(RenderThroughVst3(layout.channels, false)), golden::Hex(layout.Expected()))
            << layout.name;
    }
}

// Blocks before set-up are silence in both sample sizes, flagged as such, and leave no trace.
TEST(FormatParity, Vst3BlocksBeforeSetUpAreSilentAndLeaveNoTrace)
{
    for (const parity::Layout& layout : parity::Layouts()) {
        EXPECT_EQ(golden::Hex(RenderThroughVst3(layout.channels, true)), golden::Hex(layout.Expected()))
            << layout.name;
    }
}

} // namespace
