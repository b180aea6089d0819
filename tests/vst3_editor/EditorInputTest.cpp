// The pointer in the editor window, sent through XTEST: a switch click, knob drags with and
// without the fine modifiers, the wheel and a double click on a fader. Each edit reaches the
// parameter and the host's component handler as begin, perform, end.
#include "tests/vst3_editor/EditorFixture.h"

#include <X11/keysym.h>

#include <cmath>

namespace editor_test {
namespace {

using tdl::host::EditorWindow;
using EditorInput = EditorFixture;



TEST_F(EditorInput, ASwitchClickIsOneEditForTheHost)
{
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "switch");
    Settle(window);
    ClickEditor(window, 640, 526); // the bypass switch
    ASSERT_TRUE(RunUntil(window, [&] { return plugin.Handler().events.size() >= 3; }));
    Settle(window);
    EXPECT_EQ(plugin.Normalized(43), 1.0);
    EXPECT_EQ(plugin.Handler().events, (std::vector<std::string> { "begin 43", "perform 43 1", "end 43" }));
}

struct DragCase {
    const char* name;
    unsigned long modifier; // keysym held during the drag, 0 for none
    double change; // of the normalised value, for a drag of 40 pixels upwards
};

class KnobDrag : public EditorFixture, public ::testing::WithParamInterface<DragCase> { };

TEST_P(KnobDrag, TurnsTheKnobByTheDistance)
{
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "drag");
    Settle(window);
    const double before = plugin.Normalized(kInputGainParam);
    int x = 0, y = 0;
    EditorPoint(window, 64, 85, &x, &y); // the middle of the "Input Gain" knob
    if (GetParam().modifier)
        Input().Key(GetParam().modifier, true);
    Input().MoveTo(x, y);
    Input().Button(1, true);
    for (int step = 1; step <= 4; ++step) {
        Input().MoveTo(x, y - 10 * step);
        window.Run(std::chrono::milliseconds(20));
    }
    Input().Button(1, false);
    if (GetParam().modifier)
        Input().Key(GetParam().modifier, false);
    ASSERT_TRUE(RunUntil(window, [&] {
        const auto& events = plugin.Handler().events;
        return !events.empty() && events.back() == "end 35";
    }));
    // The parameter rounds to 0.1 dB of its 90 dB range.
    EXPECT_NEAR(plugin.Normalized(kInputGainParam) - before, GetParam().change, 0.1 / 90);
    ExpectOneGesture(plugin.Handler().events, kInputGainParam);
}

INSTANTIATE_TEST_SUITE_P(Modifiers, KnobDrag,
    ::testing::Values(DragCase { "Plain", 0, 40.0 / (80 * 4) },
        DragCase { "Shift", XK_Shift_L, 40.0 / (80 * 40) },
        DragCase { "Control", XK_Control_L, 40.0 / (80 * 40) }),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(EditorInput, TheWheelStepsAFaderAndADoubleClickResetsIt)
{
    LocalPlugin plugin;
    EditorWindow window(plugin.Controller(), "fader");
    Settle(window);
    const double initial = plugin.Normalized(kEqInputGainParam);
    // The equaliser's input fader, at (619, 53)-(637, 213) in the default routing.
    ClickEditor(window, 628, 133, 4); // wheel away from the user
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

} // namespace
} // namespace editor_test
