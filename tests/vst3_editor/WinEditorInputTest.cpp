// The mouse and keyboard in the Windows editor window, sent through SendInput: a switch click,
// knob drags with and without the fine modifiers, the wheel and a double click on a fader, the
// value menu as a Win32 pop-up menu and the value prompt as an edit control. Each edit reaches
// the parameter and the host's component handler as begin, perform, end.
#include "tests/vst3_editor/WinEditorSupport.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace editor_test {
namespace {

using tdl::host::EditorWindow;
using WinEditorInput = WinEditorFixture;



bool GestureEnded(const LocalPlugin& plugin, int param)
{
    const auto& events = const_cast<LocalPlugin&>(plugin).Handler().events;
    return !events.empty() && events.back() == "end " + std::to_string(param);
}

TEST_F(WinEditorInput, ASwitchClickIsOneEditForTheHost)
{
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "switch");
    Settle(window);
    ClickEditor(window, 640, 526); // the bypass switch
    ASSERT_TRUE(RunUntil(window, [&] { return plugin.Handler().events.size() >= 3; }));
    Settle(window);
    EXPECT_EQ(plugin.Normalized(kBypassParam), 1.0);
    EXPECT_EQ(plugin.Handler().events, (std::vector<std::string> { "begin 43", "perform 43 1", "end 43" }));
    EXPECT_EQ(PixelsDifferingFromSurface(window.Capture(), plugin.Graphics().GetSurface()), 0);
}

TEST_F(WinEditorInput, AKnobDragGoesOnOutsideTheWindow)
{
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "drag");
    Settle(window);
    const double before = plugin.Normalized(kInputGainParam);
    // From the middle of the "Input Gain" knob (64, 85) up past the editor's top edge: the
    // capture keeps the drag going.
    const POINT start = EditorPoint(window, 64, 85);
    input::MoveTo(start.x, start.y);
    input::Button(false, true);
    for (int step = 1; step <= 4; ++step) {
        input::MoveTo(start.x, start.y - 25 * step);
        window.Run(std::chrono::milliseconds(20));
    }
    input::Button(false, false);
    ASSERT_TRUE(RunUntil(window, [&] { return GestureEnded(plugin, kInputGainParam); }));
    EXPECT_EQ(GetCapture(), nullptr);
    // The parameter rounds to 0.1 dB of its 90 dB range.
    EXPECT_NEAR(plugin.Normalized(kInputGainParam) - before, 100.0 / (80 * 4), 0.1 / 90);
    ExpectOneGesture(plugin.Handler().events, kInputGainParam);
}

struct DragCase {
    const char* name;
    WPARAM keys; // the key flags of the drag's mouse messages
    double change; // of the normalised value, for a drag of 40 pixels upwards
};

class WinKnobDrag : public WinEditorFixture, public ::testing::WithParamInterface<DragCase> { };

// The window's messages themselves, with their key flags: under wine, input sent through
// SendInput has its modifier keys reset by the X server's pointer events.
TEST_P(WinKnobDrag, TurnsTheKnobByTheDistanceFinerWithShiftOrControl)
{
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "drag");
    Settle(window);
    const double before = plugin.Normalized(kInputGainParam);
    HWND editor = EditorChild(window.Window());
    const WPARAM keys = GetParam().keys;
    SendMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(64, 85));
    for (int step = 1; step <= 4; ++step)
        SendMessageW(editor, WM_MOUSEMOVE, MK_LBUTTON | keys, MAKELPARAM(64, 85 - 10 * step));
    SendMessageW(editor, WM_LBUTTONUP, keys, MAKELPARAM(64, 45));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_NEAR(plugin.Normalized(kInputGainParam) - before, GetParam().change, 0.1 / 90);
    ExpectOneGesture(plugin.Handler().events, kInputGainParam);
}

INSTANTIATE_TEST_SUITE_P(Modifiers, WinKnobDrag,
    ::testing::Values(DragCase { "Plain", 0, 40.0 / (80 * 4) },
        DragCase { "Shift", MK_SHIFT, 40.0 / (80 * 40) },
        DragCase { "Control", MK_CONTROL, 40.0 / (80 * 40) }),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(WinEditorInput, TheWheelStepsAFaderAndADoubleClickResetsIt)
{
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "fader");
    Settle(window);
    const double initial = plugin.Normalized(kEqInputGainParam);
    // The equaliser's input fader, at (619, 53)-(637, 213) in the default routing. The wheel
    // reaches the window that has the focus: a click elsewhere on the editor gives it.
    ClickEditor(window, 500, 530);
    const POINT fader = EditorPoint(window, 628, 133);
    input::MoveTo(fader.x, fader.y);
    input::Wheel(WHEEL_DELTA);
    ASSERT_TRUE(RunUntil(window, [&] { return plugin.Handler().events.size() >= 3; }));
    EXPECT_NEAR(plugin.Normalized(kEqInputGainParam), initial + kWheelStep, 0.1 / 55);
    ExpectOneGesture(plugin.Handler().events, kEqInputGainParam);

    plugin.Handler().events.clear();
    ClickEditor(window, 628, 190);
    ClickEditor(window, 628, 190);
    ASSERT_TRUE(RunUntil(window, [&] {
        const auto& events = plugin.Handler().events;
        return events.size() >= 6 && events.back() == "end 16";
    }));
    // The first press moved the fader to the row, the double click put it back.
    EXPECT_EQ(plugin.Handler().events.size(), 6u);
    EXPECT_NEAR(plugin.Normalized(kEqInputGainParam), initial, 1e-12);
}

// Answers the value menu from another thread once it shows: Down keys to reach an entry, then
// Return, or Escape for no choice (entry -1). The menu's modal loop runs on the test's thread.
class MenuAnswer {
public:
    explicit MenuAnswer(int entry)
        : thread_([this, entry, ui = GetCurrentThreadId()] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            HWND menu = nullptr;
            while (!(menu = OpenMenuWindow(ui)) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!menu)
                return;
            shown_ = true;
            const auto key = [menu](WPARAM vk) { PostMessageW(menu, WM_KEYDOWN, vk, 0); };
            for (int i = 0; i <= entry; ++i)
                key(VK_DOWN);
            key(entry >= 0 ? VK_RETURN : VK_ESCAPE);
        })
    {
    }
    ~MenuAnswer() { thread_.join(); }
    bool Shown() const { return shown_; }

private:
    std::atomic<bool> shown_ { false };
    std::thread thread_;
};

struct MenuCase {
    const char* name;
    int x, y;
    bool right;
    int entry; // -1: closed without a choice
    int param;
    double normalized; // the parameter's position afterwards
};

class WinMenuChoice : public WinEditorFixture, public ::testing::WithParamInterface<MenuCase> { };

TEST_P(WinMenuChoice, AppliesAsOneEditOrNotAtAll)
{
    const MenuCase& c = GetParam();
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "menu");
    Settle(window);
    {
        MenuAnswer answer(c.entry);
        ClickEditor(window, c.x, c.y, c.right);
        ASSERT_TRUE(
            RunUntil(window, [&] { return answer.Shown() && !OpenMenuWindow(GetCurrentThreadId()); }));
    }
    Settle(window);
    EXPECT_EQ(plugin.Graphics().PendingMenu(), nullptr);
    EXPECT_DOUBLE_EQ(plugin.Normalized(c.param), c.normalized);
    const auto& events = plugin.Handler().events;
    if (c.entry < 0) {
        for (const std::string& event : events)
            EXPECT_EQ(event.rfind("perform", 0), std::string::npos) << event;
    } else {
        ASSERT_GE(events.size(), 3u);
        const std::string id = std::to_string(c.param);
        char value[32];
        std::snprintf(value, sizeof value, "%g", c.normalized);
        EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
            (std::vector<std::string> { "begin " + id, "perform " + id + " " + value, "end " + id }));
    }
    // The panels moved with "Routing": the window still shows exactly the surface.
    EXPECT_EQ(PixelsDifferingFromSurface(window.Capture(), plugin.Graphics().GetSurface()), 0);
}

// The equaliser's move button opens the "Routing" menu; a right click on the bypass switch
// its "off"/"on" menu.
INSTANTIATE_TEST_SUITE_P(Menus, WinMenuChoice,
    ::testing::Values(MenuCase { "RoutingFromTheMoveButton", 654, 463, false, 3, kRoutingParam, 0.6 },
        MenuCase { "BypassFromARightClick", 640, 526, true, 1, kBypassParam, 1.0 },
        MenuCase { "EscapeChangesNothing", 654, 463, false, -1, kRoutingParam, 0.0 }),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

struct PromptCase {
    const char* name;
    const char* typed;
    WORD finalKey;
    double inputGainDb;
};

class WinPromptEntry : public WinEditorFixture, public ::testing::WithParamInterface<PromptCase> {
public:
    // A click on the "Input Gain" caption opens the prompt: its edit field, or null.
    static HWND OpenPrompt(EditorWindow& window)
    {
        ClickEditor(window, 64, 131);
        HWND field = nullptr;
        RunUntil(window, [&] {
            field = FindWindowExW(EditorChild(window.Window()), nullptr, L"EDIT", nullptr);
            return field != nullptr;
        });
        return field;
    }
};

TEST_P(WinPromptEntry, AppliesReadableTextOnReturnOnly)
{
    const PromptCase& c = GetParam();
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "prompt");
    Settle(window);
    HWND field = OpenPrompt(window);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(GetFocus(), field);
    input::Type(c.typed);
    input::Tap(c.finalKey);
    ASSERT_TRUE(RunUntil(window, [&] { return !IsWindow(field); }));
    Settle(window);
    EXPECT_EQ(plugin.Graphics().PendingPrompt(), nullptr);
    EXPECT_DOUBLE_EQ(
        plugin.Controller()->normalizedParamToPlain(kInputGainParam, plugin.Normalized(kInputGainParam)),
        c.inputGainDb);
}

INSTANTIATE_TEST_SUITE_P(Prompts, WinPromptEntry,
    ::testing::Values(PromptCase { "ReturnApplies", "-6", VK_RETURN, -6.0 },
        PromptCase { "EscapeCancels", "-6", VK_ESCAPE, 0.0 },
        PromptCase { "UnreadableTextChangesNothing", "abc", VK_RETURN, 0.0 }),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

TEST_F(WinEditorInput, RemovingTheViewWithThePromptOpenLeavesNothingBehind)
{
    LocalPlugin plugin;
    auto window = std::make_unique<EditorWindow>(plugin.Controller(), "removed");
    Settle(*window);
    HWND field = WinPromptEntry::OpenPrompt(*window);
    ASSERT_NE(field, nullptr);
    // The field's GDI objects: its font, and the brush its parent paints it with.
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(field, WM_GETFONT, 0, 0));
    HDC dc = GetDC(field);
    const auto brush = reinterpret_cast<HGDIOBJ>(SendMessageW(
        GetParent(field), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(field)));
    ReleaseDC(field, dc);
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    window.reset();
    EXPECT_FALSE(IsWindow(field));
    EXPECT_EQ(GetObjectType(font), 0u);
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_EQ(plugin.Graphics().PendingPrompt(), nullptr);

    // Opened again, the editor works.
    EditorWindow again(plugin.Controller(), "again");
    Settle(again);
    ClickEditor(again, 640, 526);
    ASSERT_TRUE(RunUntil(again, [&] { return plugin.Normalized(kBypassParam) == 1.0; }));
}

// The view a thread timer of the test's thread removes once the value menu shows: the timer
// runs inside the menu's modal loop, as a host's own timer might.
Steinberg::IPlugView* gViewToRemove = nullptr;
bool gRemovedInMenu = false;

void CALLBACK RemoveViewOnceTheMenuShows(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!gViewToRemove || !OpenMenuWindow(GetCurrentThreadId()))
        return;
    gRemovedInMenu = gViewToRemove->removed() == Steinberg::kResultOk;
    gViewToRemove = nullptr;
    KillTimer(nullptr, timer);
}

TEST_F(WinEditorInput, RemovingTheViewInsideTheMenuEndsTheMenuWithoutAChange)
{
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "removed in the menu");
    Settle(window);
    HWND editor = EditorChild(window.Window());
    gViewToRemove = window.View();
    gRemovedInMenu = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, RemoveViewOnceTheMenuShows);
    ClickEditor(window, 654, 463); // the equaliser's move button: the "Routing" menu
    const bool ended
        = RunUntil(window, [&] { return gRemovedInMenu && !OpenMenuWindow(GetCurrentThreadId()); });
    KillTimer(nullptr, timer);
    gViewToRemove = nullptr;
    ASSERT_TRUE(ended);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(plugin.Graphics().PendingMenu(), nullptr);
    EXPECT_EQ(plugin.Normalized(kRoutingParam), 0.0);

    // Attached again, the editor works.
    ASSERT_EQ(window.View()->attached(window.Window(), Steinberg::kPlatformTypeHWND), Steinberg::kResultOk);
    Settle(window);
    ClickEditor(window, 640, 526);
    ASSERT_TRUE(RunUntil(window, [&] { return plugin.Normalized(kBypassParam) == 1.0; }));
}

} // namespace
} // namespace editor_test
