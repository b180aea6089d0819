// The shared scenario of format_parity.h through the VST3 wrapper, as a host drives it:
// controller values, set-up, then process() calls with 32-bit buses of the layout.
#include "tests/golden/format_parity.h"

#include "core/Creation.h"
#include "core/TarvixDuskline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

uint64_t RenderThroughVst3(int channels)
{
    std::srand(parity::kSeed);
    std::unique_ptr<TarvixDuskline> plug(CreateTarvixDuskline());
    EXPECT_EQ(plug->initialize(nullptr), kResultOk);
    SpeakerArrangement arrangement = SpeakerArr::ForChannelCount(channels);
    EXPECT_EQ(plug->setBusArrangements(&arrangement, 1, &arrangement, 1), kResultTrue);
    for (const auto& [index, normalized] : parity::Settings())
        plug->setParamNormalized(static_cast<ParamID>(index), normalized);
    ProcessSetup setup{kRealtime, kSample32, parity::kMaxBlock, parity::kRate};
    EXPECT_EQ(plug->setupProcessing(setup), kResultOk);
    plug->setActive(true);
    plug->setProcessing(true);

    ProcessContext context{};
    context.state = ProcessContext::kPlaying;
    context.sampleRate = parity::kRate;
    return parity::RenderSchedule(channels, [&](float** in, float** out, int frames) {
        AudioBusBuffers inBus{};
        inBus.numChannels = channels;
        inBus.channelBuffers32 = in;
        AudioBusBuffers outBus{};
        outBus.numChannels = channels;
        outBus.channelBuffers32 = out;
        ProcessData data{};
        data.processMode = kRealtime;
        data.symbolicSampleSize = kSample32;
        data.numSamples = frames;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        data.processContext = &context;
        EXPECT_EQ(plug->process(data), kResultOk);
    });
}

TEST(FormatParity, Vst3WrapperGivesTheSharedHashes)
{
    for (const parity::Layout& layout : parity::Layouts())
        EXPECT_EQ(golden::Hex(RenderThroughVst3(layout.channels)), golden::Hex(layout.Expected())) << layout.name;
}

} // namespace
