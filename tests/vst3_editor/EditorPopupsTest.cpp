// The value menu and the value prompt as real pop-up windows: a choice applies as one edit,
// Escape or a press elsewhere changes nothing, typed text applies by the parameter's rules,
// and removing the view while a pop-up is open leaves no window and no grab behind.
#include "tests/vst3_editor/EditorFixture.h"

#include "platform/graphics/x11/X11ValueMenu.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <memory>

namespace editor_test {
namespace {

using tdl::host::EditorWindow;

// Where a click opens a pop-up: the equaliser's move button (the "Routing" menu), the bypass
// switch with the right button (its "off"/"on" menu), the "Input Gain" caption (the prompt).
struct Opener {
    int x, y;
    unsigned button;
};
constexpr Opener kRoutingMenu { 654, 463, 1 };
constexpr Opener kBypassMenu { 640, 526, 3 };
constexpr Opener kInputGainPrompt { 64, 131, 1 };

class EditorPopups : public EditorFixture {
protected:
    void Open(EditorWindow& window, const Opener& opener)
    {
        ClickEditor(window, opener.x, opener.y, opener.button);
        ASSERT_TRUE(RunUntil(window, [&] { return Input().PopupWindows().size() == 1; }));
    }
    bool Closed(EditorWindow& window)
    {
        return RunUntil(window, [&] { return Input().PopupWindows().empty(); });
    }
    // Clicks entry i of the open menu.
    void ChooseEntry(int entry)
    {
        const Window menu = Input().PopupWindows().front();
        XWindowAttributes attributes {};
        XGetWindowAttributes(Input().Get(), menu, &attributes);
        const IRECT row = X11ValueMenu::RowRect(entry, attributes.width);
        int x = 0, y = 0;
        Input().ToRoot(menu, (row.L + row.R) / 2, (row.T + row.B) / 2, &x, &y);
        Input().Click(x, y);
    }
};

struct MenuCase {
    const char* name;
    Opener opener;
    int entry;
    int param;
    double normalized; // the parameter's position after the choice
};

class MenuChoice : public EditorPopups, public ::testing::WithParamInterface<MenuCase> { };

TEST_P(MenuChoice, AppliesAsOneEdit)
{
    const MenuCase& c = GetParam();
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "menu");
    Settle(window);
    Open(window, c.opener);
    ChooseEntry(c.entry);
    ASSERT_TRUE(Closed(window));
    Settle(window);
    EXPECT_DOUBLE_EQ(plugin.Normalized(c.param), c.normalized);
    const auto& events = plugin.Handler().events;
    ASSERT_GE(events.size(), 3u);
    const std::string id = std::to_string(c.param);
    char value[32];
    std::snprintf(value, sizeof value, "%g", c.normalized);
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
        (std::vector<std::string> { "begin " + id, "perform " + id + " " + value, "end " + id }));
    // The panels moved with "Routing": the window still shows exactly the surface.
    EXPECT_EQ(PixelsDifferingFromSurface(window.Capture(), plugin.Graphics().GetSurface()), 0);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuChoice,
    ::testing::Values(MenuCase { "RoutingFromTheMoveButton", kRoutingMenu, 3, 34, 0.6 },
        MenuCase { "BypassFromARightClick", kBypassMenu, 1, 43, 1.0 }),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

TEST_F(EditorPopups, EscapeOrAPressElsewhereClosesTheMenuWithoutAChange)
{
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "menu");
    Settle(window);
    for (bool escape : { true, false }) {
        Open(window, kRoutingMenu);
        if (escape)
            Input().Tap(XK_Escape);
        else
            Input().Click(1200, 750); // outside the editor and the menu
        ASSERT_TRUE(Closed(window));
        EXPECT_EQ(plugin.Graphics().PendingMenu(), nullptr);
    }
    EXPECT_EQ(plugin.Normalized(34), 0.0);
    for (const std::string& event : plugin.Handler().events)
        EXPECT_EQ(event.rfind("perform", 0), std::string::npos) << event;
}

struct PromptCase {
    const char* name;
    const char* typed;
    unsigned long finalKey;
    double inputGainDb;
};

class PromptEntry : public EditorPopups, public ::testing::WithParamInterface<PromptCase> { };

TEST_P(PromptEntry, AppliesReadableTextOnReturnOnly)
{
    const PromptCase& c = GetParam();
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "prompt");
    Settle(window);
    Open(window, kInputGainPrompt);
    Input().Type(c.typed);
    Input().Tap(c.finalKey);
    ASSERT_TRUE(Closed(window));
    Settle(window);
    EXPECT_DOUBLE_EQ(plugin.Controller()->normalizedParamToPlain(35, plugin.Normalized(35)), c.inputGainDb);
}

INSTANTIATE_TEST_SUITE_P(Prompts, PromptEntry,
    ::testing::Values(PromptCase { "ReturnApplies", "-6", XK_Return, -6.0 },
        PromptCase { "EscapeCancels", "-6", XK_Escape, 0.0 },
        PromptCase { "UnreadableTextChangesNothing", "abc", XK_Return, 0.0 }),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

class RemovalWithPopup : public EditorPopups, public ::testing::WithParamInterface<Opener> { };

TEST_P(RemovalWithPopup, LeavesNoWindowNoGrabAndNoPendingPopup)
{
    LocalPlugin plugin;
    auto window = std::make_unique<EditorWindow>(plugin.Controller(), "removed");
    Settle(*window);
    Open(*window, GetParam());
    window.reset();
    XSync(Input().Get(), False);
    EXPECT_TRUE(Input().PopupWindows().empty());
    EXPECT_TRUE(Input().CanGrab());
    EXPECT_EQ(plugin.Graphics().PendingMenu(), nullptr);
    EXPECT_EQ(plugin.Graphics().PendingPrompt(), nullptr);

    // Opened again, the editor works and shows no stale pop-up.
    EditorWindow again(plugin.Controller(), "again");
    Settle(again);
    EXPECT_TRUE(Input().PopupWindows().empty());
    ClickEditor(again, 640, 526);
    ASSERT_TRUE(RunUntil(again, [&] { return plugin.Normalized(43) == 1.0; }));
}

INSTANTIATE_TEST_SUITE_P(Popups, RemovalWithPopup, ::testing::Values(kRoutingMenu, kInputGainPrompt),
    [](const ::testing::TestParamInfo<Opener>& info) {
        return info.param.button == 1 && info.param.y == 463 ? "Menu" : "Prompt";
    });

} // namespace
} // namespace editor_test
