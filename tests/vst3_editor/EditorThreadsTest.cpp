// The editor opened and closed a hundred times while an audio thread processes blocks and
// changes parameters: nothing leaks (the sanitizer's leak check, and the process's open
// descriptors), no X error, no data race (run under ThreadSanitizer).
#include "tests/vst3_editor/EditorFixture.h"

#include "tests/vst3_plugin/BundleHarness.h"

#include <atomic>
#include <filesystem>
#include <thread>

namespace editor_test {
namespace {

using tdl::host::EditorWindow;
using EditorThreads = EditorFixture;

int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST_F(EditorThreads, AttachAndRemoveAHundredTimesWhileAudioRuns)
{
    LocalPlugin plugin;
    plugin.StartProcessing();
    const int descriptorsBefore = OpenDescriptors();

    std::atomic<bool> done { false };
    std::atomic<int> failures { 0 };
    std::thread audio([&] {
        bundle_test::HostBlock block(2, LocalPlugin::kBlock, false);
        bundle_test::SetStereoTestInput(block, LocalPlugin::kBlock, 48000.0);
        auto changes = bundle_test::MakeChanges({ { 34, 0.0 }, { 22, 1.0 }, { 35, 0.5 } });
        for (int call = 0; !done; ++call) {
            Steinberg::int32 index = 0;
            changes->getParameterData(0)->addPoint(0, (call % 6) / 5.0, index);
            changes->getParameterData(1)->addPoint(0, call % 2, index);
            changes->getParameterData(2)->addPoint(0, (call % 10) / 10.0, index);
            if (block.Run(plugin.Processor(), LocalPlugin::kBlock, changes.get()) != Steinberg::kResultOk)
                ++failures;
        }
    });
    for (int round = 0; round < 100; ++round) {
        EditorWindow window(plugin.Controller(), "threads");
        // At least one redraw tick while the blocks move the meters and the panels.
        window.Run(std::chrono::milliseconds(45));
    }
    done = true;
    audio.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

} // namespace
} // namespace editor_test
