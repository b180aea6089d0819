// What one instance costs a host that makes many (as validators do, one per test): creating,
// initialising, setting up (48 kHz, 512-frame blocks, active) and releasing it through the
// host's own loading code (stereo; ZamEQ2 is mono only), side by side in one run with the ZAM plug-ins of Debian's
// zam-plugins package (skipped when not installed). The module stays loaded and one instance
// is made before the timing, so the figures are those of every instance after the first.
// Counters: ms_per_instance, and heap_mb_per_instance, the heap growth per further instance
// kept alive (no window opened).
#include "tools/host/PluginInstance.h"
#include "tools/host/ProcessingSession.h"
#include "tools/host/VstModule.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr const char* kOurs = TDL_PLUGIN_BUNDLE;
constexpr const char* kZamEq = "/usr/lib/vst3/ZamEQ2.vst3";
constexpr const char* kZamComp = "/usr/lib/vst3/ZamCompX2.vst3";
constexpr int kKeptAlive = 8;

struct LiveInstance {
    LiveInstance(Steinberg::IPluginFactory* factory, int channels) : plugin(factory)
    {
        tdl::host::ProcessConfig config;
        config.channels = channels;
        config.sampleRate = 48000.0;
        config.maxBlockSize = 512;
        session = std::make_unique<tdl::host::ProcessingSession>(plugin, config);
    }
    ~LiveInstance() { session->Finish(); }

    tdl::host::PluginInstance plugin;
    std::unique_ptr<tdl::host::ProcessingSession> session;
};

// In-use heap, large (mapped) blocks included.
double HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void InstanceCost(benchmark::State& state, const char* bundle, int channels)
{
    if (!std::filesystem::exists(bundle)) {
        state.SkipWithError("not installed");
        return;
    }
    try {
        tdl::host::VstModule module(bundle);
        auto first = std::make_unique<LiveInstance>(module.Factory(), channels);

        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            LiveInstance instance(module.Factory(), channels);
            benchmark::DoNotOptimize(&instance);
        }
        const auto end = std::chrono::steady_clock::now();
        state.counters["ms_per_instance"]
            = std::chrono::duration<double, std::milli>(end - start).count() / static_cast<double>(state.iterations());

        const double before = HeapBytes();
        std::vector<std::unique_ptr<LiveInstance>> kept;
        for (int i = 0; i < kKeptAlive; ++i)
            kept.push_back(std::make_unique<LiveInstance>(module.Factory(), channels));
        state.counters["heap_mb_per_instance"] = (HeapBytes() - before) / kKeptAlive / (1024.0 * 1024.0);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

BENCHMARK_CAPTURE(InstanceCost, TarvixDuskline, kOurs, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InstanceCost, ZamEQ2_mono, kZamEq, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InstanceCost, ZamCompX2, kZamComp, 2)->Unit(benchmark::kMillisecond);

} // namespace
