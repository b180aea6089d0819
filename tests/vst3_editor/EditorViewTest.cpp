// The editor view as a host sees it: its contract (platform type, fixed size, run loop), the
// window's pixels against the graphics context's surface with and without MIT-SHM, the bundle
// itself, and two instances with their editors open at once.
#include "tests/vst3_editor/EditorFixture.h"

#include "platform/graphics/PngCodec.h"
#include "tests/vst3_plugin/BundleHarness.h"
#include "tools/host/EditorCommands.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace editor_test {
namespace {

using namespace Steinberg;
using tdl::host::EditorWindow;
using tdl::host::IPtr;
using tdl::host::PlugFrame;

// Control indices for GetControl, which differ from parameter indices: the bypass switch is
// control 30 but parameter 43.
constexpr int kBypassSwitchControl = 30;
constexpr int kInputPeakLeftControl = 2;

// Shared-memory segments this process created that are still attached somewhere.
int AttachedSharedSegments()
{
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    // /proc/sysvipc/shm has one header line, then one row per segment.
    std::getline(table, line); // column names
    int count = 0;
    while (std::getline(table, line)) {
        std::istringstream row(line);
        long key = 0, id = 0, size = 0, creator = 0, lastUser = 0, attached = 0;
        std::string perms;
        // The first seven columns are key, shmid, perms, size, creator pid, last pid and attach
        // count; only rows with this process as creator and at least one attachment count.
        row >> key >> id >> perms >> size >> creator >> lastUser >> attached;
        if (creator == getpid() && attached > 0)
            ++count;
    }
    return count;
}

// A bare host window for attaching by hand.
class ParentWindow {
public:
    explicit ParentWindow(Display* display)
        : display_(display)
    {
        // The same 1024×570 size the view reports.
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1024, 570, 0, 0, 0);
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    ~ParentWindow()
    {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }
    // The X window id is an integer; the VST3 X11 embed handle carries it as a pointer value.
    void* Handle() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window_)); }
    unsigned Children() const
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // When XQueryTree fails, count stays 0 and children stays null.
        XQueryTree(display_, window_, &root, &parent, &children, &count);
        if (children)
            XFree(children);
        return count;
    }

private:
    Display* display_;
    Window window_;
};

using EditorView = EditorFixture;

TEST_F(EditorView, HonoursTheViewContract)
{
    LocalPlugin plugin;
    // Only the kEditor view type yields a view.
    EXPECT_EQ(plugin.Controller()->createView("other"), nullptr);
    IPtr<IPlugView> view = IPtr<IPlugView>::Adopt(plugin.Controller()->createView(Vst::ViewType::kEditor));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kResultFalse);
    ViewRect size {};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.right - size.left, 1024);
    EXPECT_EQ(size.bottom - size.top, 570);
    EXPECT_EQ(view->canResize(), kResultFalse);
    // The origin is kept and the fixed size is imposed: right becomes 10 + 1024 = 1034 and bottom
    // 20 + 570 = 590.
    ViewRect asked { 10, 20, 500, 300 };
    EXPECT_EQ(view->checkSizeConstraint(&asked), kResultOk);
    EXPECT_EQ(asked.right, 10 + 1024);
    EXPECT_EQ(asked.bottom, 20 + 570);
    // Removing a view that was never attached fails.
    EXPECT_EQ(view->removed(), kResultFalse);

    ParentWindow parent(Input().Get());
    // A host without a run loop gets no window.
    IPtr<PlugFrame> bare = IPtr<PlugFrame>::Adopt(PlugFrame::Create(false));
    view->setFrame(bare.get());
    // The frame has no run loop, so attaching fails before any child window is created.
    EXPECT_EQ(view->attached(parent.Handle(), kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(parent.Children(), 0u);
    // A wrong platform type is rejected as an invalid argument rather than as a plain false.
    EXPECT_EQ(view->attached(parent.Handle(), "HWND"), kInvalidArgument);

    // With one: the 40 ms timer and the connection's descriptor, both gone after removed.
    IPtr<PlugFrame> frame = IPtr<PlugFrame>::Adopt(PlugFrame::Create(true));
    view->setFrame(frame.get());
    ASSERT_EQ(view->attached(parent.Handle(), kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_EQ(parent.Children(), 1u);
    EXPECT_EQ(frame.get()->TimerCount(), 1);
    EXPECT_EQ(frame.get()->FirstTimerInterval(), 40u);
    EXPECT_EQ(frame.get()->EventHandlerCount(), 1);
    // Attaching the same view a second time fails while it is attached.
    EXPECT_EQ(view->attached(parent.Handle(), kPlatformTypeX11EmbedWindowID), kResultFalse);
    // A second view of the same instance cannot open while the first is.
    IPtr<IPlugView> second = IPtr<IPlugView>::Adopt(plugin.Controller()->createView(Vst::ViewType::kEditor));
    second->setFrame(frame.get());
    EXPECT_EQ(second->attached(parent.Handle(), kPlatformTypeX11EmbedWindowID), kResultFalse);
    // 100 ms lets the 40 ms timer fire at least twice before removal.
    frame.get()->RunFor(std::chrono::milliseconds(100));
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(frame.get()->TimerCount(), 0);
    EXPECT_EQ(frame.get()->EventHandlerCount(), 0);
    XSync(Input().Get(), False);
    EXPECT_EQ(parent.Children(), 0u);
    // The views are cleared of their frames because frame and bare, declared after view, are
    // destroyed before it.
    view->setFrame(nullptr);
    second->setFrame(nullptr);
}

TEST_F(EditorView, FindsTheRunLoopOnTheHostContext)
{
    IPtr<PlugFrame> context = IPtr<PlugFrame>::Adopt(PlugFrame::Create(true));
    // The frame serves as initialize's context; the view attached below gets only a loop-less
    // frame, so its timer lands on this context.
    LocalPlugin plugin(static_cast<IPlugFrame*>(context.get()));
    IPtr<IPlugView> view = IPtr<IPlugView>::Adopt(plugin.Controller()->createView(Vst::ViewType::kEditor));
    IPtr<PlugFrame> bare = IPtr<PlugFrame>::Adopt(PlugFrame::Create(false));
    ParentWindow parent(Input().Get());
    view->setFrame(bare.get());
    ASSERT_EQ(view->attached(parent.Handle(), kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_EQ(context.get()->TimerCount(), 1);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(context.get()->TimerCount(), 0);
    view->setFrame(nullptr);
}

class EditorPixels : public EditorFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter chooses whether the server offers shared memory; it replaces the fixture's
    // StartServer(true).
    void SetUp() override { StartServer(GetParam()); }
};

TEST_P(EditorPixels, TheWindowShowsTheSurfaceAsItChanges)
{
    LocalPlugin plugin;
    // Set and metered while no window is open: shown when it opens.
    plugin.Controller()->setParamNormalized(kBypassParam, 1.0);
    plugin.StartProcessing();
    // 40 blocks of 256 frames is 10240 frames of test signal, enough for the left input peak
    // control to read above 0.
    ASSERT_TRUE(plugin.ProcessBlocks(40));

    EditorWindow window(plugin.Controller(), "pixels");
    Settle(window);
    // Segments stay attached only when the server was started with shared memory.
    EXPECT_EQ(AttachedSharedSegments() > 0, GetParam());
    EXPECT_EQ(plugin.Graphics().GetControl(kBypassSwitchControl)->GetValue(), 1.0);
    EXPECT_GT(plugin.Graphics().GetControl(kInputPeakLeftControl)->GetValue(), 0.0);
    EXPECT_EQ(PixelsDifferingFromSurface(window.Capture(), plugin.Graphics().GetSurface()), 0);

    // More audio and a new routing order: each tick transfers only the area it repainted.
    plugin.Controller()->setParamNormalized(kBypassParam, 0.0);
    // Parameter 34 is the routing parameter.
    plugin.Controller()->setParamNormalized(34, 1.0); // the last routing order moves every panel
    ASSERT_TRUE(plugin.ProcessBlocks(20));
    Settle(window);
    EXPECT_EQ(PixelsDifferingFromSurface(window.Capture(), plugin.Graphics().GetSurface()), 0);
}

INSTANTIATE_TEST_SUITE_P(Transfer, EditorPixels, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SharedMemory" : "PlainPutImage"; });

TEST_F(EditorView, TheBundleShowsTheSameEditorAsTheCore)
{
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    const std::filesystem::path png
        = std::filesystem::temp_directory_path() / ("tdl-editor-" + std::to_string(getpid()) + ".png");
    {
        // The braces destroy the instance and then the module before the file is read.
        tdl::host::VstModule module(bundle_test::kBundlePath);
        tdl::host::PluginInstance instance(module.Factory());
        tdl::host::SnapshotEditor(instance, png.string());
    }
    std::ifstream file(png, std::ios::binary);
    const std::vector<unsigned char> bytes { std::istreambuf_iterator<char>(file),
        std::istreambuf_iterator<char>() };
    std::filesystem::remove(png);
    DecodedImage image;
    std::string why;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), &image, &why)) << why;

    LocalPlugin plugin;
    // No window is open here, so the surface is drawn by hand before the comparison.
    plugin.Graphics().DrawAll();
    plugin.Graphics().Draw();
    const tdl::host::WindowPixels shown { image.width, image.height, image.rgba };
    EXPECT_EQ(PixelsDifferingFromSurface(shown, plugin.Graphics().GetSurface()), 0);
}

TEST_F(EditorView, TwoInstancesKeepTheirEditorsApart)
{
    LocalPlugin first, second;
    EditorWindow firstWindow(first.Controller(), "first");
    EditorWindow secondWindow(second.Controller(), "second");
    // Each window has its own loop, so both are run in turn and both editors get redraw ticks.
    const auto runBoth = [&] {
        firstWindow.Run(std::chrono::milliseconds(60));
        secondWindow.Run(std::chrono::milliseconds(60));
    };
    runBoth();
    // Both windows lie at the same place: the raised one takes the click.
    for (EditorWindow* window : { &secondWindow, &firstWindow }) {
        XRaiseWindow(Input().Get(), window->WindowId());
        XSync(Input().Get(), False);
        runBoth();
        ClickEditor(*window, 640, 526); // the bypass switch
        for (int i = 0; i < 5; ++i)
            runBoth();
        // The instance is picked by comparing window addresses.
        LocalPlugin& owner = window == &firstWindow ? first : second;
        EXPECT_EQ(PixelsDifferingFromSurface(window->Capture(), owner.Graphics().GetSurface()), 0);
    }
    EXPECT_EQ(first.Normalized(kBypassParam), 1.0);
    EXPECT_EQ(second.Normalized(kBypassParam), 1.0);
    // Exactly one gesture per instance shows that no click reached the covered window's instance.
    const std::vector<std::string> oneEdit { "begin 43", "perform 43 1", "end 43" };
    EXPECT_EQ(first.Handler().events, oneEdit);
    EXPECT_EQ(second.Handler().events, oneEdit);
}

} // namespace
} // namespace editor_test
