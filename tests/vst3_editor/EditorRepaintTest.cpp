// What the X11 window layer sends at each redraw tick of the plug-in's editor, ticked by hand:
// only the rectangles whose pictures changed, nothing when nothing changed, nothing while the
// host's window is hidden, and after every tick the window equal to the surface and the
// surface equal to a full redraw.
#include "tests/vst3_editor/EditorFixture.h"

#include "core/ParamIndex.h"
#include "platform/graphics/x11/IGraphicsX11.h"
#include "tools/host/EditorWindowX11.h"

#include <X11/Xlib.h>

#include <cstring>
#include <functional>
#include <vector>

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
    void SetParentMapped(bool mapped)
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
    // Ticks until a tick sends nothing (at most 10).
    void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            Tick();
            if (layer_.LastSent().Empty())
                return;
        }
    }
    int WindowDiffersFromSurface()
    {
        XSync(host_, False);
        return PixelsDifferingFromSurface(
            tdl::host::CaptureWindow(host_, layer_.WindowId()), graphics_.GetSurface());
    }
    // Pixels of the surface that a full redraw would change (the surface is put back after).
    int SurfaceDiffersFromFullRedraw()
    {
        const Surface before = graphics_.GetSurface();
        graphics_.DrawAll();
        const Surface& after = graphics_.GetSurface();
        int differing = 0;
        for (int i = 0; i < after.StrideBytes() * after.Height(); i += 4)
            differing += std::memcmp(after.Pixels() + i, before.Pixels() + i, 4) != 0;
        graphics_.EnsureSurface() = before; // as the window shows it
        return differing;
    }

private:
    Display* host_;
    IGraphics& graphics_;
    IGraphicsX11 layer_;
    Window parent_ = 0;
    bool opened_ = false;
};

// The controls whose pictures a change touches, told apart by what they are.
bool IsMeter(const IControl& c)
{
    return c.ParamIdx() < 0 && c.GetRECT().H() >= 160 && c.GetRECT().W() <= 16;
}

// True when rect lies within the box around the meters it meets: meters' rectangles merged.
bool InMetersBox(const IRECT& rect, const IGraphics& g)
{
    IRECT box;
    for (int i = 0; i < g.NControls(); ++i) {
        if (IsMeter(*g.GetControl(i)) && g.GetControl(i)->GetRECT().Intersects(rect))
            box = box.Union(g.GetControl(i)->GetRECT());
    }
    return box.Intersection(rect) == rect;
}

using EditorRepaint = EditorFixture;

TEST_F(EditorRepaint, EachTickSendsOnlyWhatChanged)
{
    LocalPlugin plugin;
    IGraphics& g = plugin.Graphics();
    plugin.StartProcessing();
    HostedEditor editor(Input().Get(), g);
    ASSERT_TRUE(editor.Opened());
    editor.Settle();

    const IRECT inputGainKnob(24, 45, 104, 137); // knob part and caption part
    // The strip the three panels share in every order (a caption's text may reach a pixel or two
    // beyond a panel's edge).
    const IRECT panels(125, 16, 901, 16 + 466);
    struct Case {
        const char* what;
        std::function<void()> change;
        // Every rectangle sent lies within what this accepts; empty: nothing may be sent.
        std::function<bool(const IRECT&)> allowed;
        int ticks = 1;
    };
    const Case cases[] = {
        { "nothing changed", [] {}, nullptr },
        { "silence after the meters fell", [&] { ASSERT_TRUE(plugin.ProcessSilence(10)); }, nullptr },
        { "every control marked", [&] { g.SetAllControlsDirty(); }, nullptr },
        { "one knob turned",
            [&] { plugin.Controller()->setParamNormalized(ParamIndex::InputGain, 0.8); },
            [&](const IRECT& r) { return inputGainKnob.Intersection(r) == r; } },
        { "meters moving", [&] { ASSERT_TRUE(plugin.ProcessBlocks(8)); },
            [&](const IRECT& r) { return InMetersBox(r, g); } },
        { "a module greyed",
            [&] { plugin.Controller()->setParamNormalized(ParamIndex::Dyn1On, 0.0); },
            [&](const IRECT& r) { return panels.Intersection(r) == r; }, 3 },
        { "the routing changed",
            [&] { plugin.Controller()->setParamNormalized(ParamIndex::Routing, 1.0); },
            [&](const IRECT& r) { return panels.Intersection(r) == r; }, 3 },
    };
    // The meters fall to rest in silence first (the holds after two seconds).
    ASSERT_TRUE(plugin.ProcessSilence(48000 * 4 / LocalPlugin::kBlock));
    editor.Settle();
    for (const Case& c : cases) {
        c.change();
        bool sentAny = false;
        for (int t = 0; t < c.ticks; ++t) {
            editor.Tick();
            const DirtyRegion sent = editor.Layer().LastSent();
            sentAny = sentAny || !sent.Empty();
            for (const IRECT& r : sent)
                EXPECT_TRUE(c.allowed && c.allowed(r)) << c.what << ": sent " << r.L << "," << r.T << "-" << r.R
                                                       << "," << r.B;
        }
        EXPECT_EQ(sentAny, c.allowed != nullptr) << c.what;
        EXPECT_EQ(editor.WindowDiffersFromSurface(), 0) << c.what;
        editor.Settle();
        EXPECT_EQ(editor.SurfaceDiffersFromFullRedraw(), 0) << c.what;
        EXPECT_EQ(editor.WindowDiffersFromSurface(), 0) << c.what;
        // Silence until the meters rest again, so the next case starts from a still window.
        ASSERT_TRUE(plugin.ProcessSilence(48000 * 4 / LocalPlugin::kBlock));
        editor.Settle();
    }
}

TEST_F(EditorRepaint, NothingIsDrawnOrSentWhileTheHostWindowIsHidden)
{
    LocalPlugin plugin;
    IGraphics& g = plugin.Graphics();
    plugin.StartProcessing();
    HostedEditor editor(Input().Get(), g);
    ASSERT_TRUE(editor.Opened());
    editor.Settle();

    editor.SetParentMapped(false);
    editor.Tick();
    EXPECT_TRUE(editor.Layer().IsHidden());
    plugin.Controller()->setParamNormalized(ParamIndex::InputGain, 0.9);
    plugin.Controller()->setParamNormalized(ParamIndex::Routing, 0.6);
    for (int t = 0; t < 5; ++t) {
        ASSERT_TRUE(plugin.ProcessBlocks(4));
        editor.Tick();
        EXPECT_TRUE(editor.Layer().LastSent().Empty());
    }
    EXPECT_TRUE(g.IsDirty()); // the marks wait for the window to show again

    editor.SetParentMapped(true);
    editor.Tick();
    EXPECT_FALSE(editor.Layer().IsHidden());
    editor.Settle();
    EXPECT_EQ(editor.WindowDiffersFromSurface(), 0);
    EXPECT_EQ(editor.SurfaceDiffersFromFullRedraw(), 0);
}

class HiddenWithPopup : public EditorFixture, public ::testing::WithParamInterface<bool> { };

TEST_P(HiddenWithPopup, ClosesItAndReleasesTheGrabs)
{
    const bool menu = GetParam();
    LocalPlugin plugin;
    IGraphics& g = plugin.Graphics();
    HostedEditor editor(Input().Get(), g);
    ASSERT_TRUE(editor.Opened());
    editor.Settle();
    // The bypass switch's menu, or the input gain caption's prompt.
    if (menu)
        g.OpenValueMenu(g.GetControl(30));
    else
        g.OpenValuePrompt(g.GetControl(19), IText());
    editor.Tick();
    ASSERT_NE(editor.Layer().PopupWindowId(), 0u);
    EXPECT_EQ(Input().PopupWindows().size(), 1u);
    EXPECT_FALSE(Input().CanGrab());

    editor.SetParentMapped(false);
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
