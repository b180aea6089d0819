// What the Windows window layer paints at each redraw tick of the plug-in's editor, ticked by
// hand (RepaintCases.h), and the value menu or prompt open when the host hides its window.
#include "tests/vst3_editor/WinEditorSupport.h"

#include "platform/graphics/win/IGraphicsWin.h"
#include "tests/vst3_editor/RepaintCases.h"

namespace editor_test {
namespace {

using tdl::test::ParentWindow;

constexpr UINT_PTR kRedrawTimer = 1; // the layer's own timer id

// A host window holding the editor window, and the editor's window layer on it.
class HostedWinEditor {
public:
    explicit HostedWinEditor(IGraphics& graphics)
        : graphics_(graphics)
        , layer_(graphics)
    {
        opened_ = layer_.Open(parent_.Get());
        ParentWindow::Pump(50);
    }

    bool Opened() const { return opened_; }
    IGraphicsWin& Layer() { return layer_; }
    HWND Parent() const { return parent_.Get(); }
    void SetParentShown(bool shown)
    {
        ShowWindow(parent_.Get(), shown ? SW_SHOW : SW_HIDE);
        ParentWindow::Pump(50);
    }
    // One redraw tick, as the window's timer gives it.
    void Tick() { SendMessageW(layer_.Window(), WM_TIMER, kRedrawTimer, 0); }
    DirtyRegion Sent() const { return layer_.LastShown(); }
    bool IsHidden() const { return layer_.IsHidden(); }
    int WindowDiffersFromSurface()
    {
        return PixelsDifferingFromSurface(tdl::host::CaptureWindow(layer_.Window()), graphics_.GetSurface());
    }

private:
    IGraphics& graphics_;
    ParentWindow parent_;
    IGraphicsWin layer_;
    bool opened_ = false;
};

using WinEditorRepaint = WinEditorFixture;

TEST_F(WinEditorRepaint, EachTickPaintsOnlyWhatChanged)
{
    LocalPlugin plugin;
    plugin.StartProcessing();
    HostedWinEditor editor(plugin.Graphics());
    ASSERT_TRUE(editor.Opened());
    ExpectEachTickSendsOnlyWhatChanged(plugin, editor);
}

TEST_F(WinEditorRepaint, NothingIsDrawnWhileTheHostWindowIsHidden)
{
    LocalPlugin plugin;
    plugin.StartProcessing();
    HostedWinEditor editor(plugin.Graphics());
    ASSERT_TRUE(editor.Opened());
    ExpectNothingSentWhileHidden(plugin, editor);
}

TEST_F(WinEditorRepaint, HidingClosesTheValuePrompt)
{
    LocalPlugin plugin;
    IGraphics& g = plugin.Graphics();
    HostedWinEditor editor(g);
    ASSERT_TRUE(editor.Opened());
    g.OpenValuePrompt(g.GetControl(19), IText()); // the input gain caption's
    editor.Tick();
    HWND field = editor.Layer().PromptField();
    ASSERT_NE(field, nullptr);

    editor.SetParentShown(false);
    editor.Tick();
    EXPECT_EQ(editor.Layer().PromptField(), nullptr);
    EXPECT_FALSE(IsWindow(field));
    EXPECT_EQ(g.PendingPrompt(), nullptr);
    EXPECT_NE(GetFocus(), field);
    EXPECT_TRUE(plugin.Handler().events.empty()); // closed as Escape: nothing committed
}

// The host hides its window while the value menu's modal loop runs.
HWND gParentToHide = nullptr;

void CALLBACK HideParent(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (gParentToHide && OpenMenuWindow(GetCurrentThreadId()))
        ShowWindow(gParentToHide, SW_HIDE);
}

TEST_F(WinEditorRepaint, HidingClosesTheValueMenu)
{
    LocalPlugin plugin;
    IGraphics& g = plugin.Graphics();
    HostedWinEditor editor(g);
    ASSERT_TRUE(editor.Opened());
    gParentToHide = editor.Parent();
    SetTimer(nullptr, 0, 200, &HideParent);
    g.OpenValueMenu(g.GetControl(30)); // the bypass switch's
    editor.Tick(); // returns when the menu's loop ends
    gParentToHide = nullptr;
    EXPECT_FALSE(IsWindowVisible(editor.Parent()));
    EXPECT_EQ(OpenMenuWindow(GetCurrentThreadId()), nullptr);
    EXPECT_EQ(g.PendingMenu(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(plugin.Handler().events.empty()); // closed as Escape: nothing chosen
}

} // namespace
} // namespace editor_test
