// The Windows editor opened and closed fifty times while an audio thread processes blocks and
// changes parameters: every window goes, the window class goes with the last one, and the
// editor opened afterwards still shows exactly the surface.
#include "tests/vst3_editor/WinEditorSupport.h"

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

    BackgroundAudio audio(plugin);
    for (int round = 0; round < 50; ++round) {
        EditorWindow window(plugin.Controller(), "threads");
        EXPECT_TRUE(EditorClassRegistered());
        // At least one redraw tick while the blocks move the meters and the panels.
        window.Run(std::chrono::milliseconds(45));
    }
    EXPECT_EQ(audio.Stop(), 0);
    EXPECT_FALSE(EditorClassRegistered());

    EditorWindow window(plugin.Controller(), "after");
    Settle(window);
    EXPECT_EQ(PixelsDifferingFromSurface(window.Capture(), plugin.Graphics().GetSurface()), 0);
}

} // namespace
} // namespace editor_test
