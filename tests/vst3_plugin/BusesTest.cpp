// The buses a host sees: one main stereo input "Main Input" and one main stereo output
// "Output" after initialise; only the pairs of the channel-I/O list are accepted; and the
// object's life cycle can start again after terminate.
#include "platform/vst3/TextFields.h"
#include "tests/vst3_plugin/BundleHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace bundle_test {
namespace {

constexpr SpeakerArrangement kMono = 0x80000;
constexpr SpeakerArrangement kStereo = 3;
constexpr SpeakerArrangement k51 = 0x3F;

struct BusView {
    int32 channels;
    std::string name;
    SpeakerArrangement arrangement;
};

// Reads main bus 0 in the given direction through both the component and the processor. Every
// field the caller does not get back is checked here, so a wrong media type, direction, bus type
// or flag fails in whichever test calls it.
BusView Bus(PluginInstance& plugin, BusDirection dir)
{
    BusInfo info{};
    EXPECT_EQ(plugin.Component()->getBusInfo(kAudio, dir, 0, info), kResultOk);
    EXPECT_EQ(info.mediaType, kAudio);
    EXPECT_EQ(info.direction, dir);
    EXPECT_EQ(info.busType, kMain);
    // The flags must equal default-active exactly, not merely include it.
    EXPECT_EQ(info.flags, BusInfo::kDefaultActive);
    SpeakerArrangement arrangement = 0;
    EXPECT_EQ(plugin.Processor()->getBusArrangement(dir, 0, arrangement), kResultOk);
    // The name field is UTF-16 and is converted so tests compare plain strings.
    return {info.channelCount, Utf16FieldToUtf8(info.name), arrangement};
}

TEST(Vst3Buses, OneMainStereoBusEachWayAndNoEventBus)
{
    VstModule module(kBundlePath);
    PluginInstance plugin(module.Factory());
    IComponent* component = plugin.Component();
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
    EXPECT_EQ(component->getBusCount(kEvent, kOutput), 0);
    const BusView in = Bus(plugin, kInput);
    const BusView out = Bus(plugin, kOutput);
    EXPECT_EQ(in.channels, 2);
    EXPECT_EQ(in.name, "Main Input");
    EXPECT_EQ(in.arrangement, kStereo);
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.name, "Output");
    EXPECT_EQ(out.arrangement, kStereo);
    BusInfo info{};
    // Only bus index 0 exists, and there is no event bus at any index.
    EXPECT_NE(component->getBusInfo(kAudio, kInput, 1, info), kResultOk);
    EXPECT_NE(component->getBusInfo(kEvent, kInput, 0, info), kResultOk);
}

TEST(Vst3Buses, AcceptsOnlyThePairsOfTheChannelList)
{
    // Each row gives the arrangements requested, the expected result, and the bus shape
    // afterwards, whether or not the request was accepted.
    const struct {
        const char* label;
        SpeakerArrangement in[2];
        int32 numIns;
        SpeakerArrangement out;
        tresult result;
        int32 inChannels, outChannels;
        const char* inName;
    } cases[] = {
        {"mono to mono", {kMono}, 1, kMono, kResultOk, 1, 1, "Input"},
        {"stereo to stereo keeps the buses", {kStereo}, 1, kStereo, kResultOk, 2, 2, "Main Input"},
        {"mono to stereo", {kMono}, 1, kStereo, kResultFalse, 2, 2, "Main Input"},
        {"stereo to mono", {kStereo}, 1, kMono, kResultFalse, 2, 2, "Main Input"},
        {"5.1", {k51}, 1, k51, kResultFalse, 2, 2, "Main Input"},
        {"a second input: taken, but answered false", {kMono, kMono}, 2, kMono, kResultFalse, 1, 1, "Input"},
        {"one speaker counts as mono", {4}, 1, 4, kResultOk, 1, 1, "Input"},
    };
    // One module serves every row, but each row gets a new instance, so an accepted arrangement
    // never carries into the next case.
    VstModule module(kBundlePath);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PluginInstance plugin(module.Factory());
        // The arrays are copied because setBusArrangements takes non-const pointers; the second
        // input is read only when numIns is 2.
        SpeakerArrangement in[2] = {c.in[0], c.in[1]};
        SpeakerArrangement out = c.out;
        EXPECT_EQ(plugin.Processor()->setBusArrangements(in, c.numIns, &out, 1), c.result);
        const BusView inBus = Bus(plugin, kInput);
        const BusView outBus = Bus(plugin, kOutput);
        EXPECT_EQ(inBus.channels, c.inChannels);
        // The expected arrangement follows from the channel count alone, so a one-channel bus must
        // report kMono even when another one-speaker arrangement was requested. A mono input is
        // renamed "Input", while the output always keeps "Output".
        EXPECT_EQ(inBus.arrangement, c.inChannels == 1 ? kMono : kStereo);
        EXPECT_EQ(inBus.name, c.inName);
        EXPECT_EQ(outBus.channels, c.outChannels);
        EXPECT_EQ(outBus.arrangement, c.outChannels == 1 ? kMono : kStereo);
        EXPECT_EQ(outBus.name, "Output");
    }
}

TEST(Vst3Buses, ARequestWithoutAnInputOrOutputChangesNothing)
{
    VstModule module(kBundlePath);
    PluginInstance plugin(module.Factory());
    SpeakerArrangement mono = kMono;
    // A null list with count 0 is a refusal, while a null list claiming one entry is an invalid
    // argument; either way both buses stay stereo.
    EXPECT_EQ(plugin.Processor()->setBusArrangements(nullptr, 0, &mono, 1), kResultFalse);
    EXPECT_EQ(plugin.Processor()->setBusArrangements(&mono, 1, nullptr, 0), kResultFalse);
    EXPECT_EQ(plugin.Processor()->setBusArrangements(nullptr, 1, &mono, 1), kInvalidArgument);
    EXPECT_EQ(Bus(plugin, kInput).channels, 2);
    EXPECT_EQ(Bus(plugin, kOutput).channels, 2);
}

TEST(Vst3Lifecycle, TerminateThenInitializeStartsAfreshOnTheSameObject)
{
    VstModule module(kBundlePath);
    PluginInstance plugin(module.Factory());
    IComponent* component = plugin.Component();
    // The instance is already initialised when created, so a second initialize is refused.
    EXPECT_EQ(component->initialize(nullptr), kResultFalse); // already initialised

    // A mono session runs first, so the checks after reinitialising can show that the mono
    // arrangement was not kept.
    StartProcessing(plugin, {48000.0, 256, 1, false});
    StopProcessing(plugin);
    ASSERT_EQ(component->terminate(), kResultOk);
    // After terminate, the component reports no buses until it is initialised again.
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 0);
    ASSERT_EQ(component->initialize(nullptr), kResultOk);
    // Reinitialising restores the stereo "Main Input" default.
    EXPECT_EQ(Bus(plugin, kInput).name, "Main Input");
    EXPECT_EQ(Bus(plugin, kInput).channels, 2);

    // A second session runs at another rate, block size and sample size (64-bit), showing the
    // object processes after the restart.
    StartProcessing(plugin, {44100.0, 128, 2, true});
    HostBlock block(2, 128, true);
    SetStereoTestInput(block, 128, 44100.0);
    ASSERT_EQ(block.Run(plugin.Processor(), 128), kResultOk);
    // Sums the squares of the left output over one block. At 44100 Hz, 128 samples span about 0.64
    // of a 220 Hz cycle, so the 0.5 sine alone gives about 14 at the input; the threshold of 1
    // fails only on near-silent output.
    double energy = 0.0;
    for (int32 i = 0; i < 128; ++i)
        energy += block.Output(0, i) * block.Output(0, i);
    EXPECT_GT(energy, 1.0);
    StopProcessing(plugin);
}

} // namespace
} // namespace bundle_test
