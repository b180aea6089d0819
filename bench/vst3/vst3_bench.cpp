// Cost of processing through VST3 bundles loaded and driven as a host does (the host's own
// code, 48 kHz, 512-frame blocks, 32-bit, -12 dBFS noise), side by side in one run: this
// plug-in at its defaults and with every part active (and oversampled, and in mono), and the
// ZAM plug-ins of Debian's zam-plugins package, skipped when they are not installed: ZamEQ2
// (mono only) and ZamCompX2 (stereo), each at its defaults and with every band or the
// compressor at work; the active settings also in 32-frame blocks; the cost of the output's
// silence flags; and digital silence after loud noise beside the noise itself
// (SilenceAfterNoise). ns_per_frame counts frames of all the bus's channels together.
#include "tests/vst3_plugin/ActiveSettings.h"
#include "timing.h"
#include "tools/host/PluginInstance.h"
#include "tools/host/ProcessingSession.h"
#include "tools/host/TestSignal.h"
#include "tools/host/VstModule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

namespace {

using bundle_test::PlainSetting;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kNoisePeak = 0.25118864315095801; // -12 dBFS
constexpr const char* kOurs = TDL_PLUGIN_BUNDLE;
constexpr const char* kZamEq = "/usr/lib/vst3/ZamEQ2.vst3";
constexpr const char* kZamComp = "/usr/lib/vst3/ZamCompX2.vst3";

const std::vector<PlainSetting> kZamEqActive = {
    {"Boost/Cut 1", 4.0}, {"Boost/Cut 2", -3.0}, {"Boost/Cut L", 3.0}, {"Boost/Cut H", 2.0}};
const std::vector<PlainSetting> kZamCompActive = {{"Threshold", -30.0}};

void ProcessBundle(benchmark::State& state, const char* bundle, std::vector<PlainSetting> settings,
    int channels, int block = kBlock, double inputPeak = kNoisePeak)
{
    if (!std::filesystem::exists(bundle)) {
        state.SkipWithError("not installed");
        return;
    }
    try {
        tdl::host::VstModule module(bundle);
        tdl::host::PluginInstance plugin(module.Factory());
        for (const PlainSetting& s : settings)
            plugin.SetParameterPlain(s.title, s.plain);
        tdl::host::ProcessConfig config;
        config.sampleRate = kRate;
        config.maxBlockSize = block;
        config.channels = channels;
        tdl::host::ProcessingSession session(plugin, config);
        tdl::host::NoiseSource noise;
        std::vector<double> samples(block);
        for (int c = 0; c < session.InputChannels(); ++c) {
            for (double& s : samples)
                s = inputPeak > 0.0 ? noise.Next(inputPeak) : 0.0;
            session.SetInput(c, samples.data(), block);
        }
        session.ProcessBlock(block);
        bench::ReportFrameCost(state, bench::NsPerFrame(state, block, [&] { session.ProcessBlock(block); }), kRate);
        session.Finish();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// Digital silence after two seconds of loud noise (-1 dBFS), at the active settings with the
// analogue stage's saturation and hiss off, beside the same settings on the noise itself, with
// oversampling off and on. Nothing then keeps the filters' states out of the subnormal range
// as they decay; the silence should cost no more than 1.1 times the noise per frame.
void SilenceAfterNoise(benchmark::State& state, bool oversampling, bool silence)
{
    constexpr double kLoudPeak = 0.89125093813374556; // -1 dBFS
    try {
        tdl::host::VstModule module(kOurs);
        tdl::host::PluginInstance plugin(module.Factory());
        std::vector<PlainSetting> settings = bundle_test::ActiveSettings(oversampling);
        settings.push_back({ "Analogue Sat. On/Off", 0.0 });
        settings.push_back({ "Analogue Hiss On/Off", 0.0 });
        for (const PlainSetting& s : settings)
            plugin.SetParameterPlain(s.title, s.plain);
        tdl::host::ProcessConfig config;
        config.sampleRate = kRate;
        config.maxBlockSize = kBlock;
        tdl::host::ProcessingSession session(plugin, config);
        tdl::host::NoiseSource noise;
        std::vector<double> samples(kBlock);
        for (int b = 0; b < 2 * static_cast<int>(kRate) / kBlock; ++b) {
            for (int c = 0; c < session.InputChannels(); ++c) {
                for (double& s : samples)
                    s = noise.Next(kLoudPeak);
                session.SetInput(c, samples.data(), kBlock);
            }
            session.ProcessBlock(kBlock);
        }
        if (silence) {
            std::fill(samples.begin(), samples.end(), 0.0);
            for (int c = 0; c < session.InputChannels(); ++c)
                session.SetInput(c, samples.data(), kBlock);
        }
        bench::ReportFrameCost(
            state, bench::NsPerFrame(state, kBlock, [&] { session.ProcessBlock(kBlock); }), kRate);
        session.Finish();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

BENCHMARK_CAPTURE(ProcessBundle, TarvixDuskline_defaults, kOurs, {}, 2);
BENCHMARK_CAPTURE(ProcessBundle, TarvixDuskline_active, kOurs, bundle_test::ActiveSettings(false), 2);
BENCHMARK_CAPTURE(ProcessBundle, TarvixDuskline_active_oversampled, kOurs, bundle_test::ActiveSettings(true), 2);
BENCHMARK_CAPTURE(ProcessBundle, TarvixDuskline_active_mono, kOurs, bundle_test::ActiveSettings(false), 1);
BENCHMARK_CAPTURE(ProcessBundle, ZamEQ2_mono_defaults, kZamEq, {}, 1);
BENCHMARK_CAPTURE(ProcessBundle, ZamEQ2_mono_active, kZamEq, kZamEqActive, 1);
BENCHMARK_CAPTURE(ProcessBundle, ZamCompX2_defaults, kZamComp, {}, 2);
BENCHMARK_CAPTURE(ProcessBundle, ZamCompX2_active, kZamComp, kZamCompActive, 2);

// The fixed work of a block: the same settings in 32-frame blocks, against the 512-frame
// figures above (goal for this plug-in: at most 1.4 times the cost per frame).
BENCHMARK_CAPTURE(ProcessBundle, TarvixDuskline_active_32, kOurs, bundle_test::ActiveSettings(false), 2, 32);
BENCHMARK_CAPTURE(ProcessBundle, ZamEQ2_mono_active_32, kZamEq, kZamEqActive, 1, 32);
BENCHMARK_CAPTURE(ProcessBundle, ZamCompX2_active_32, kZamComp, kZamCompActive, 2, 32);

// What the output's silence flags cost: with "Bypass" on the plug-in does the least work per
// block, and a silent input gives all-zero output, which the wrapper scans to the end of the
// block; sound stops the scan at its first sample. The ratio of the two is the scan's cost.
const std::vector<PlainSetting> kBypassed = { { "Bypass", 1.0 } };
BENCHMARK_CAPTURE(ProcessBundle, TarvixDuskline_bypass_noise, kOurs, kBypassed, 2);
BENCHMARK_CAPTURE(ProcessBundle, TarvixDuskline_bypass_silence, kOurs, kBypassed, 2, kBlock, 0.0);
BENCHMARK_CAPTURE(ProcessBundle, TarvixDuskline_defaults_silence, kOurs, {}, 2, kBlock, 0.0);

// Silence after loud noise beside the noise, side by side.
BENCHMARK_CAPTURE(SilenceAfterNoise, noise, false, false);
BENCHMARK_CAPTURE(SilenceAfterNoise, silence_after_noise, false, true);
BENCHMARK_CAPTURE(SilenceAfterNoise, noise_oversampled, true, false);
BENCHMARK_CAPTURE(SilenceAfterNoise, silence_after_noise_oversampled, true, true);

} // namespace
