// The Windows editor opened and closed fifty times while an audio thread processes blocks and
// changes parameters: every window goes, the window class goes with the last one, and the
// editor opened afterwards still shows exactly the surface.
#include "tests/vst3_editor/WinEditorSupport.h"

#include "tests/vst3_plugin/BundleHarness.h"

#include <atomic>
#include <thread>

namespace editor_test {
namespace {

using tdl::host::EditorWindow;
using WinEditorThreads = WinEditorFixture;

bool EditorClassRegistered()
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    return GetClassInfoExW(GetModuleHandleW(nullptr), kEditorWindowClass, &windowClass) != 0;
}

TEST_F(WinEditorThreads, OpenAndCloseFiftyTimesWhileAudioRuns)
{
    LocalPlugin plugin;
    plugin.StartProcessing();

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
    for (int round = 0; round < 50; ++round) {
        EditorWindow window(plugin.Controller(), "threads");
        EXPECT_TRUE(EditorClassRegistered());
        // At least one redraw tick while the blocks move the meters and the panels.
        window.Run(std::chrono::milliseconds(45));
    }
    done = true;
    audio.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_FALSE(EditorClassRegistered());

    EditorWindow window(plugin.Controller(), "after");
    Settle(window);
    EXPECT_EQ(PixelsDifferingFromSurface(window.Capture(), plugin.Graphics().GetSurface()), 0);
}

} // namespace
} // namespace editor_test
