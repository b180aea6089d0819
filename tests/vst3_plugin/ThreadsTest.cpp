// The bundle under the threads hosts use: blocks on an audio thread while another thread
// edits, saves and reads parameters; several instances made and processed at once.
#include "tests/vst3_plugin/ActiveSettings.h"
#include "tests/vst3_plugin/BundleHarness.h"
#include "platform/vst3/TextFields.h"
#include "tools/host/HostObject.h"
#include "tools/host/MemoryStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

namespace bundle_test {
namespace {

constexpr int32 kBlock = 64;

TEST(Vst3Threads, NineThousandNineHundredNinetyNineBlocksFromASecondThread)
{
    VstModule module(kBundlePath);
    PluginInstance plugin(module.Factory());
    StartProcessing(plugin, {48000.0, kBlock, 2, false});
    const std::vector<double> left = TestSignal(0, kBlock, 48000.0);
    const std::vector<double> right = TestSignal(1, kBlock, 48000.0);

    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::thread audio([&] {
        HostBlock block(2, kBlock, false);
        block.SetInput(0, left.data(), kBlock);
        block.SetInput(1, right.data(), kBlock);
        auto changes = MakeChanges({{kRoutingId, 0.0}, {kHostBypassId, 0.0}});
        for (int call = 0; call < 9999; ++call) {
            int32 index = 0;
            changes->getParameterData(0)->addPoint(0, (call % 6) / 5.0, index);
            changes->getParameterData(1)->addPoint(0, call % 97 == 0 ? 1.0 : 0.0, index);
            if (block.Run(plugin.Processor(), kBlock, changes.get()) != kResultOk
                || !std::isfinite(block.Output(0, kBlock - 1)) || !std::isfinite(block.Output(1, 0)))
                ++failures;
        }
        done = true;
    });

    // The user-interface side: edits, displays and saves while the blocks run.
    IEditController* controller = plugin.Controller();
    int rounds = 0;
    while (!done) {
        const ParamID id = static_cast<ParamID>(rounds % kPluginParams);
        controller->setParamNormalized(id, (rounds % 11) / 10.0);
        String128 text{};
        controller->getParamStringByValue(id, controller->getParamNormalized(id), text);
        if (rounds % 50 == 0) {
            auto stream = tdl::host::MakeHostObject<tdl::host::MemoryStream>();
            EXPECT_EQ(plugin.Component()->getState(stream.get()), kResultOk);
            EXPECT_EQ(stream->Bytes().size(), 356u);
        }
        ++rounds;
    }
    audio.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_GT(rounds, 0);
    StopProcessing(plugin);
}

// Processes 100 blocks of the active settings and returns the last block's left channel.
std::vector<double> RunInstance(PluginInstance& plugin)
{
    StartProcessing(plugin, {44100.0, 256, 2, true});
    HostBlock block(2, 256, true);
    std::vector<double> last(256);
    for (int b = 0; b < 100; ++b) {
        const std::vector<double> left = TestSignal(0, 256 * (b + 1), 44100.0);
        const std::vector<double> right = TestSignal(1, 256 * (b + 1), 44100.0);
        block.SetInput(0, left.data() + 256 * b, 256);
        block.SetInput(1, right.data() + 256 * b, 256);
        EXPECT_EQ(block.Run(plugin.Processor(), 256), kResultOk);
    }
    for (int32 i = 0; i < 256; ++i)
        last[i] = block.Output(0, i);
    StopProcessing(plugin);
    return last;
}

TEST(Vst3Threads, SeveralInstancesAtOnceKeepToThemselves)
{
    constexpr int kInstances = 4;
    VstModule module(kBundlePath);

    // Made from the same seed, instance i of each set draws the same offsets as its twin (the
    // generator is seeded again for each: every instance reseeds it from the clock).
    std::unique_ptr<PluginInstance> concurrent[kInstances], sequential[kInstances];
    for (auto* set : {concurrent, sequential}) {
        for (int i = 0; i < kInstances; ++i) {
            std::srand(99 + i);
            set[i] = std::make_unique<PluginInstance>(module.Factory());
            for (const PlainSetting& s : ActiveSettings(i % 2 == 1))
                SetPlain(*set[i], s.title, s.plain);
        }
    }
    std::vector<double> together[kInstances];
    std::vector<std::thread> threads;
    for (int i = 0; i < kInstances; ++i)
        threads.emplace_back([&, i] { together[i] = RunInstance(*concurrent[i]); });
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < kInstances; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(together[i], RunInstance(*sequential[i]));
    }

    // Instances created from several threads at once all come out whole.
    threads.clear();
    std::atomic<int> made{0};
    for (int i = 0; i < kInstances; ++i) {
        threads.emplace_back([&] {
            PluginInstance plugin(module.Factory());
            if (plugin.Controller()->getParameterCount() == 45 && std::isfinite(RunInstance(plugin)[255]))
                ++made;
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(made.load(), kInstances);
}

} // namespace
} // namespace bundle_test
