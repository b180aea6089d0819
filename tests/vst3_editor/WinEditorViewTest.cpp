// The Windows editor view as a host sees it: its contract (platform type "HWND", fixed size, one
// child window in the host's window, gone after removed), the window's pixels read back from
// the screen against the graphics context's surface, and the bundle's own view.
#include "tests/vst3_editor/WinEditorSupport.h"

#include "platform/graphics/PngCodec.h"
#include "tests/vst3_plugin/BundleHarness.h"
#include "tools/host/EditorCommands.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace editor_test {
namespace {

using namespace Steinberg;
using tdl::host::EditorWindow;
using tdl::host::IPtr;

constexpr int kBypassSwitchControl = 30;
constexpr int kInputPeakLeftControl = 2;

using tdl::test::ParentWindow;

using WinEditorView = WinEditorFixture;

TEST_F(WinEditorView, HonoursTheViewContract)
{
    LocalPlugin plugin;
    IPtr<IPlugView> view = IPtr<IPlugView>::Adopt(plugin.Controller()->createView(Vst::ViewType::kEditor));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
    ViewRect size {};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.right - size.left, 1024);
    EXPECT_EQ(size.bottom - size.top, 570);
    EXPECT_EQ(view->canResize(), kResultFalse);

    ParentWindow parent;
    ASSERT_NE(parent.Get(), nullptr);
    EXPECT_EQ(view->attached(parent.Get(), kPlatformTypeX11EmbedWindowID), kInvalidArgument);
    EXPECT_EQ(view->attached(nullptr, kPlatformTypeHWND), kInvalidArgument);
    EXPECT_EQ(parent.Children(), 0);

    ASSERT_EQ(view->attached(parent.Get(), kPlatformTypeHWND), kResultOk);
    HWND child = tdl::test::ExpectOneEditorChild(parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(view->attached(parent.Get(), kPlatformTypeHWND), kResultFalse);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(parent.Children(), 0);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(view->removed(), kResultFalse);

    // A host that destroys its window before removing the view: removed still succeeds, and
    // the view attaches again to a new window.
    {
        ParentWindow early;
        ASSERT_EQ(view->attached(early.Get(), kPlatformTypeHWND), kResultOk);
    }
    EXPECT_EQ(view->removed(), kResultOk);
    ASSERT_EQ(view->attached(parent.Get(), kPlatformTypeHWND), kResultOk);
    EXPECT_EQ(view->removed(), kResultOk);
}

TEST_F(WinEditorView, TheWindowShowsTheSurfaceAsItChanges)
{
    LocalPlugin plugin;
    // Set and metered while no window is open: shown when it opens.
    plugin.Controller()->setParamNormalized(kBypassParam, 1.0);
    plugin.StartProcessing();
    ASSERT_TRUE(plugin.ProcessBlocks(40));

    EditorWindow window(plugin.Controller(), "pixels");
    Settle(window);
    EXPECT_EQ(plugin.Graphics().GetControl(kBypassSwitchControl)->GetValue(), 1.0);
    EXPECT_GT(plugin.Graphics().GetControl(kInputPeakLeftControl)->GetValue(), 0.0);
    EXPECT_EQ(PixelsDifferingFromSurface(window.Capture(), plugin.Graphics().GetSurface()), 0);
    EXPECT_EQ(PixelsDifferingFromSurface(
                  tdl::host::CaptureWindow(EditorChild(window.Window())), plugin.Graphics().GetSurface()),
        0);

    // More audio and a new routing order: each tick paints only the area it redrew.
    plugin.Controller()->setParamNormalized(kBypassParam, 0.0);
    plugin.Controller()->setParamNormalized(34, 1.0); // the last routing order moves every panel
    ASSERT_TRUE(plugin.ProcessBlocks(20));
    Settle(window);
    EXPECT_EQ(PixelsDifferingFromSurface(window.Capture(), plugin.Graphics().GetSurface()), 0);
}

TEST_F(WinEditorView, TheBundleShowsTheSameEditorAsTheCore)
{
    const std::filesystem::path png = std::filesystem::temp_directory_path()
        / ("tdl-editor-" + std::to_string(GetCurrentProcessId()) + ".png");
    {
        tdl::host::VstModule module(bundle_test::kBundlePath);
        tdl::host::PluginInstance instance(module.Factory());
        tdl::host::SnapshotEditor(instance, png.string());
    }
    std::ifstream file(png, std::ios::binary);
    const std::vector<unsigned char> bytes { std::istreambuf_iterator<char>(file),
        std::istreambuf_iterator<char>() };
    file.close();
    std::filesystem::remove(png);
    DecodedImage image;
    std::string why;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), &image, &why)) << why;

    LocalPlugin plugin;
    plugin.Graphics().DrawAll();
    plugin.Graphics().Draw();
    const tdl::host::WindowPixels shown { image.width, image.height, image.rgba };
    EXPECT_EQ(PixelsDifferingFromSurface(shown, plugin.Graphics().GetSurface()), 0);
}

} // namespace
} // namespace editor_test
