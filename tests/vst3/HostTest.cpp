// The host's code against the test gain plug-in, loaded from its bundle through dlopen like
// any plug-in: loading and its failures, parameters by title, processing in blocks in both
// sample sizes and both layouts, and state round trips.
#include "alloc_counter.h"
#include "tests/vst3/test_gain/GainPlugin.h"
#include "tools/host/HostError.h"
#include "tools/host/PluginInstance.h"
#include "tools/host/ProcessingSession.h"
#include "tools/host/Render.h"
#include "tools/host/VstModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using namespace tdl::host;
namespace fs = std::filesystem;

// The bundle path is a macro given at compile time, so the test loads the built plug-in from disk.
const char* const kBundle = TDL_TEST_GAIN_BUNDLE;

// Converts decibels to linear amplitude: -6 dB gives about 0.501, and -12 dB about 0.251.
double DbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}

// Channel 0 rises from 0 to 96/97 and starts again every 97 frames. Channel 1 is -0.5 times
// channel 0, so a swap of the channels would show.
AudioBuffer Ramp(int channels, std::int64_t frames)
{
    AudioBuffer audio(channels, frames, 48000.0);
    for (int c = 0; c < channels; ++c)
        for (std::int64_t i = 0; i < frames; ++i)
            audio.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)]
                = (c == 0 ? 1.0 : -0.5) * static_cast<double>(i % 97) / 97.0;
    return audio;
}

struct GainHost : ::testing::Test {
    // module is declared before plugin, so the factory exists when plugin is built, and plugin is
    // destroyed before the module goes away.
    VstModule module { kBundle };
    PluginInstance plugin { module.Factory() };
};

TEST_F(GainHost, CreatesTheEffectAndListsItsParameters)
{
    EXPECT_EQ(plugin.ClassName(), "Tdl Test Gain");
    EXPECT_FALSE(plugin.HasSeparateController());
    const std::vector<ParameterRow> rows = plugin.Parameters();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, tdl::test::kGainParamId);
    EXPECT_EQ(rows[0].title, "Gain");
    EXPECT_EQ(rows[0].units, "dB");
    EXPECT_EQ(rows[0].stepCount, 0);
    // The default of 0 dB sits at 60/72 and -24 dB at 36/72, so 24 dB spans 24/72 of the
    // normalized range.
    EXPECT_DOUBLE_EQ(rows[0].defaultNormalized, 60.0 / 72.0);
    EXPECT_EQ(rows[0].display, "0.00");
    EXPECT_EQ(rows[1].title, "Invert");
    EXPECT_EQ(rows[1].stepCount, 1);
    EXPECT_EQ(rows[1].display, "Off");
}

TEST_F(GainHost, SetsParametersByTitleInPlainUnits)
{
    const ParameterChange change = plugin.SetParameterPlain("Gain", -24.0);
    EXPECT_EQ(change.id, tdl::test::kGainParamId);
    EXPECT_DOUBLE_EQ(change.normalized, 36.0 / 72.0);
    EXPECT_EQ(plugin.Parameters()[0].display, "-24.00");
    // Beyond the range: clamped to the maximum.
    EXPECT_DOUBLE_EQ(plugin.SetParameterPlain("Gain", 100.0).normalized, 1.0);
    // Pending changes are kept one per parameter, so the second Gain setting replaced the first
    // instead of queuing behind it.
    ASSERT_EQ(plugin.PendingChanges().size(), 1u); // the later value replaced the earlier
    EXPECT_DOUBLE_EQ(plugin.PendingChanges()[0].normalized, 1.0);
    EXPECT_THROW(plugin.SetParameterPlain("Volume", 0.0), HostError);
}

struct RenderCase {
    bool use64;
    int fileChannels;
    int blockSize;
};

TEST_F(GainHost, RendersInBlocksWithTheChangesFromTheFirstSample)
{
    // The plug-in is stereo only: a mono request is refused, and the mono file feeds both
    // sides. 1000 frames end in a short block for every block size here.
    const RenderCase cases[] = { { false, 2, 64 }, { true, 2, 333 }, { false, 1, 512 }, { true, 1, 1 } };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << "64-bit " << c.use64 << ", " << c.fileChannels << " channels, block " << c.blockSize);
        plugin.SetParameterPlain("Gain", -6.0);
        plugin.SetParameterPlain("Invert", 1.0);
        ProcessConfig config;
        config.maxBlockSize = c.blockSize;
        config.channels = c.fileChannels;
        config.use64 = c.use64;
        // A new session for each case picks up that case's block size, channel count and sample
        // size.
        ProcessingSession session(plugin, config);
        EXPECT_EQ(session.InputChannels(), 2);
        EXPECT_EQ(session.OutputChannels(), 2);
        const AudioBuffer input = Ramp(c.fileChannels, 1000);
        const AudioBuffer output = RenderThrough(session, input);
        session.Finish();
        ASSERT_EQ(output.ChannelCount(), 2);
        ASSERT_EQ(output.FrameCount(), 1000);
        // The gain is negative because Invert is on: about -0.501 for each sample.
        const double factor = -DbToGain(-6.0);
        for (int ch = 0; ch < 2; ++ch) {
            // A mono file feeds both sides, so both output channels are compared with channel 0.
            const auto& in = input.channels[static_cast<std::size_t>(std::min(ch, c.fileChannels - 1))];
            for (std::size_t i = 0; i < 1000; ++i) {
                const double expected
                    = c.use64 ? in[i] * factor : static_cast<float>(static_cast<float>(in[i]) * factor);
                ASSERT_EQ(output.channels[static_cast<std::size_t>(ch)][i], expected)
                    << "channel " << ch << " frame " << i;
            }
        }
        plugin.SetParameterPlain("Gain", 0.0);
        plugin.SetParameterPlain("Invert", 0.0);
    }
}

TEST_F(GainHost, ProcessingABlockAllocatesNothing)
{
    ProcessConfig config;
    config.maxBlockSize = 256;
    ProcessingSession session(plugin, config);
    // The first block and the parameter change run before the scope opens, so only the blocks
    // inside it are counted.
    session.ProcessBlock(256);
    plugin.SetParameterPlain("Gain", -3.0);
    tdl::test::AllocationScope scope;
    // Block sizes from 100 to 107 stay under the 256 maximum. They include applying the pending
    // Gain change, and none of this may allocate.
    for (int i = 0; i < 8; ++i)
        session.ProcessBlock(100 + i);
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST_F(GainHost, StateCarriesTheProcessorsValuesToANewInstance)
{
    plugin.SetParameterPlain("Gain", -12.0);
    {
        ProcessingSession session(plugin, ProcessConfig {});
        session.ProcessBlock(16);
        session.Finish();
    }
    const std::vector<std::uint8_t> state = plugin.SaveState();
    // The 16 bytes are the processor's saved values, taken after a block has applied the -12 dB.
    ASSERT_EQ(state.size(), 16u);

    PluginInstance restored(module.Factory());
    restored.LoadState(state);
    ProcessConfig config;
    config.maxBlockSize = 4;
    ProcessingSession session(restored, config);
    const double one = 1.0;
    // A single input sample of 1.0 through the restored -12 dB gives about 0.251. EXPECT_FLOAT_EQ
    // allows for float rounding.
    session.SetInput(0, &one, 1);
    session.ProcessBlock(1);
    double out = 0.0;
    session.GetOutput(0, &out, 1);
    EXPECT_FLOAT_EQ(out, DbToGain(-12.0));

    EXPECT_THROW(restored.LoadState({ 1, 2, 3 }), HostError); // the plug-in refuses a short state
}

TEST(VstModuleLoading, ReportsWhatIsWrongWithABundle)
{
    // The process id in the name keeps test runs that overlap out of each other's scratch
    // directories.
    const fs::path scratch = fs::temp_directory_path() / ("tdl-host-test-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "Empty.vst3");
    const fs::path broken = VstModule::LibraryPathOf((scratch / "Broken.vst3").string());
    fs::create_directories(broken.parent_path());
    // Broken.vst3 has a file where its library belongs, so it fails at loading, while Empty.vst3
    // has no library at all.
    std::ofstream(broken) << "not a library";
    const struct {
        fs::path bundle;
        const char* message;
    } cases[] = {
        { scratch / "Missing.vst3", "does not exist" },
        { scratch / "Empty.vst3", "does not exist" },
        { scratch / "Broken.vst3", "cannot load" },
        { scratch / "Broken.vst3/Contents", "not a VST3 bundle" },
    };
    for (const auto& c : cases) {
        try {
            VstModule module(c.bundle.string());
            ADD_FAILURE() << c.bundle << " loaded";
        } catch (const HostError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    fs::remove_all(scratch);
#if defined(_WIN32)
    // The trailing slash is ignored, and the library is named after the bundle's stem in a
    // per-platform folder.
    EXPECT_EQ(VstModule::LibraryPathOf("/x/Foo.vst3/"), "/x/Foo.vst3/Contents/x86_64-win/Foo.vst3");
#else
    EXPECT_EQ(VstModule::LibraryPathOf("/x/Foo.vst3/"), "/x/Foo.vst3/Contents/x86_64-linux/Foo.so");
#endif
}

} // namespace
