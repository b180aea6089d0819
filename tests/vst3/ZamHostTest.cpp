// The host's code and our interface declarations against real third-party plug-ins (the
// zam-plugins bundles, built with another framework, with separate controller objects and a
// side-chain bus). Skipped where they are not installed.
#include "tools/host/PluginInstance.h"
#include "tools/host/ProcessingSession.h"
#include "tools/host/Render.h"
#include "tools/host/VstModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

using namespace tdl::host;

// Fixed install paths; each test skips when its bundle is absent.
constexpr const char* kEqBundle = "/usr/lib/vst3/ZamEQ2.vst3";
constexpr const char* kCompressorBundle = "/usr/lib/vst3/ZamCompX2.vst3";

// Sine at 48 kHz, identical on every channel: 1.0 s gives 48000 samples, and sample i is
// peak·sin(2π·hz·i/48000).
AudioBuffer Sine(int channels, double hz, double peak, double seconds)
{
    AudioBuffer audio(channels, static_cast<std::int64_t>(48000.0 * seconds), 48000.0);
    for (auto& channel : audio.channels)
        for (std::size_t i = 0; i < channel.size(); ++i)
            channel[i] = peak * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / 48000.0);
    return audio;
}

// Level in dB of the second half of a channel (past any settling).
double TailDb(const std::vector<double>& samples)
{
    // Sums the squares of the second half only, then takes 10·log10 of the mean square. A sine of
    // peak 0.1 has a mean square of 0.005, about -23 dB.
    double sum = 0.0;
    const std::size_t half = samples.size() / 2;
    for (std::size_t i = half; i < samples.size(); ++i)
        sum += samples[i] * samples[i];
    return 10.0 * std::log10(sum / static_cast<double>(samples.size() - half));
}

double ParameterValue(const PluginInstance& plugin, const std::string& title)
{
    // The first row whose title matches wins, and its normalized value is returned.
    for (const ParameterRow& row : plugin.Parameters())
        if (row.title == title)
            return row.normalized;
    // Records a non-fatal failure and returns -1, outside the normalized range, so the test goes
    // on and its later checks fail visibly.
    ADD_FAILURE() << "no parameter " << title;
    return -1.0;
}

TEST(ZamPlugins, EqualiserWithSeparateControllerBoostsAndKeepsItsState)
{
    if (!std::filesystem::exists(kEqBundle))
        GTEST_SKIP() << kEqBundle << " is not installed";
    VstModule module(kEqBundle);
    std::vector<std::uint8_t> state;
    double boost = 0.0;
    {
        // Scoped so this instance is destroyed before a fresh one loads the saved state.
        PluginInstance plugin(module.Factory());
        EXPECT_EQ(plugin.ClassName(), "ZamEQ2");
        EXPECT_TRUE(plugin.HasSeparateController());
        // A 12 dB boost at 1 kHz, the test tone's frequency, so the output tail should be about 12
        // dB louder, within 1 dB.
        plugin.SetParameterPlain("Boost/Cut 1", 12.0);
        plugin.SetParameterPlain("Frequency 1", 1000.0);
        // The normalized boost is kept so the restored instance can be compared exactly.
        boost = ParameterValue(plugin, "Boost/Cut 1");

        ProcessConfig config;
        config.channels = 1;
        ProcessingSession session(plugin, config);
        // Fatal if the session did not take the requested single channel, since the level checks
        // read channel 0 of both buffers.
        ASSERT_EQ(session.InputChannels(), 1);
        const AudioBuffer input = Sine(1, 1000.0, 0.1, 1.0);
        const AudioBuffer output = RenderThrough(session, input);
        session.Finish();
        EXPECT_NEAR(TailDb(output.channels[0]) - TailDb(input.channels[0]), 12.0, 1.0);
        state = plugin.SaveState();
    }
    // A second instance from the same module, whose boost can only come from the saved bytes.
    PluginInstance restored(module.Factory());
    restored.LoadState(state);
    EXPECT_DOUBLE_EQ(ParameterValue(restored, "Boost/Cut 1"), boost);
}

TEST(ZamPlugins, StereoCompressorWithSideChainBusCompresses)
{
    if (!std::filesystem::exists(kCompressorBundle))
        GTEST_SKIP() << kCompressorBundle << " is not installed";
    VstModule module(kCompressorBundle);
    PluginInstance plugin(module.Factory());
    EXPECT_TRUE(plugin.HasSeparateController());
    plugin.SetParameterPlain("Threshold", -30.0);
    plugin.SetParameterPlain("Ratio", 8.0);

    ProcessConfig config;
    // Caps each processing block at 256 samples for this session.
    config.maxBlockSize = 256;
    ProcessingSession session(plugin, config);
    ASSERT_EQ(session.InputChannels(), 2);
    // Peak 0.5 gives a mean square of 0.125, about -9 dB, well above the -30 dB threshold. Each
    // channel's tail must come out more than 10 dB quieter.
    const AudioBuffer input = Sine(2, 440.0, 0.5, 1.0);
    const AudioBuffer output = RenderThrough(session, input);
    session.Finish();
    for (int c = 0; c < 2; ++c)
        EXPECT_LT(TailDb(output.channels[static_cast<std::size_t>(c)]),
            TailDb(input.channels[static_cast<std::size_t>(c)]) - 10.0);
}

} // namespace
