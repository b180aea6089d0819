// What the X11 window layer sends at each redraw tick of the plug-in's editor, ticked by hand
// (RepaintCases.h), and the value menu or prompt open when the host hides its window.
#include "tests/vst3_editor/EditorFixture.h"

#include "platform/graphics/x11/IGraphicsX11.h"
#include "tests/vst3_editor/RepaintCases.h"
#include "tools/host/EditorWindowX11.h"

#include <X11/Xlib.h>

namespace editor_test {
namespace {

using namespace Steinberg;

// A host window holding the editor window, and the editor's window layer on it.
class HostedEditor {
public:
    HostedEditor(Display* host, IGraphics& graphics)
        : host_(host)
        , graphics_(graphics)
        , layer_(graphics)
    {
        parent_ = XCreateSimpleWindow(host_, DefaultRootWindow(host_), 0, 0, 1024, 570, 0, 0, 0);
        XMapWindow(host_, parent_);
        XSync(host_, False);
        opened_ = layer_.Open(parent_);
    }
    ~HostedEditor()
    {
        layer_.Close();
        XDestroyWindow(host_, parent_);
        XSync(host_, False);
    }

    bool Opened() const { return opened_; }
    IGraphicsX11& Layer() { return layer_; }
    void SetParentShown(bool mapped)
    {
        if (mapped)
            XMapWindow(host_, parent_);
        else
            XUnmapWindow(host_, parent_);
        XSync(host_, False);
    }
    // One redraw tick, the host's requests and the server's events handled first.
    void Tick()
    {
        XSync(host_, False);
        layer_.OnTimer();
    }
    DirtyRegion Sent() const { return layer_.LastSent(); }
    bool IsHidden() const { return layer_.IsHidden(); }
    int WindowDiffersFromSurface()
    {
        XSync(host_, False);
        return PixelsDifferingFromSurface(
            tdl::host::CaptureWindow(host_, layer_.WindowId()), graphics_.GetSurface());
    }

private:
    Display* host_;
    IGraphics& graphics_;
    IGraphicsX11 layer_;
    Window parent_ = 0;
    bool opened_ = false;
};

using EditorRepaint = EditorFixture;

TEST_F(EditorRepaint, EachTickSendsOnlyWhatChanged)
{
    LocalPlugin plugin;
    plugin.StartProcessing();
    HostedEditor editor(Input().Get(), plugin.Graphics());
    ASSERT_TRUE(editor.Opened());
    ExpectEachTickSendsOnlyWhatChanged(plugin, editor);
}

TEST_F(EditorRepaint, NothingIsDrawnOrSentWhileTheHostWindowIsHidden)
{
    LocalPlugin plugin;
    plugin.StartProcessing();
    HostedEditor editor(Input().Get(), plugin.Graphics());
    ASSERT_TRUE(editor.Opened());
    ExpectNothingSentWhileHidden(plugin, editor);
}

class HiddenWithPopup : public EditorFixture, public ::testing::WithParamInterface<bool> { };

TEST_P(HiddenWithPopup, ClosesItAndReleasesTheGrabs)
{
    const bool menu = GetParam();
    LocalPlugin plugin;
    IGraphics& g = plugin.Graphics();
    HostedEditor editor(Input().Get(), g);
    ASSERT_TRUE(editor.Opened());
    SettleTicks(editor);
    // The bypass switch's menu, or the input gain caption's prompt.
    if (menu)
        g.OpenValueMenu(g.GetControl(30));
    else
        g.OpenValuePrompt(g.GetControl(19), IText());
    editor.Tick();
    ASSERT_NE(editor.Layer().PopupWindowId(), 0u);
    EXPECT_EQ(Input().PopupWindows().size(), 1u);
    EXPECT_FALSE(Input().CanGrab());

    editor.SetParentShown(false);
    editor.Tick();
    EXPECT_EQ(editor.Layer().PopupWindowId(), 0u);
    EXPECT_EQ(g.PendingMenu(), nullptr);
    EXPECT_EQ(g.PendingPrompt(), nullptr);
    XSync(Input().Get(), False);
    EXPECT_TRUE(Input().PopupWindows().empty());
    EXPECT_TRUE(Input().CanGrab());
    EXPECT_TRUE(plugin.Handler().events.empty()); // closed as Escape: nothing chosen
}

INSTANTIATE_TEST_SUITE_P(Hide, HiddenWithPopup, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Menu" : "Prompt"; });

} // namespace
} // namespace editor_test
