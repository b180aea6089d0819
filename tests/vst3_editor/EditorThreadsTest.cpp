// The editor opened and closed a hundred times while an audio thread processes blocks and
// changes parameters: nothing leaks (the sanitizer's leak check, and the process's open
// descriptors), no X error, no data race (run under ThreadSanitizer).
#include "tests/vst3_editor/EditorFixture.h"

#include <filesystem>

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

    BackgroundAudio audio(plugin);
    for (int round = 0; round < 100; ++round) {
        EditorWindow window(plugin.Controller(), "threads");
        // At least one redraw tick while the blocks move the meters and the panels.
        window.Run(std::chrono::milliseconds(45));
    }
    EXPECT_EQ(audio.Stop(), 0);
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

} // namespace
} // namespace editor_test
