// The value menu and the value prompt, as a window layer (or a test) drives them, and the
// caption's text.
#include "graphics_test_support.h"

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/ISwitchControl.h"
#include "platform/graphics/ITextControl.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gfxtest;

namespace {

// Modifier values with only the left or only the right button set: the popup control and the
// caption open on a left click, the plain switch's menu on a right click.
constexpr IMouseMod kLeft { .L = true };
constexpr IMouseMod kRight { .R = true };

class Popups : public ::testing::Test {
protected:
    // Runs before each test, so the images are registered before the fixture or any case calls
    // LoadIBitmap.
    void SetUp() override { RegisterTestImages(); }

    // A switch whose right click opens the value menu of paramIdx, attached at (0, 0).
    IControl* MenuSwitch(int paramIdx)
    {
        // The strip is loaded as 2 frames; the returned pointer is used only to read the control's
        // value after a menu choice.
        IControl* control
            = new ISwitchControl(&plug, 0, 0, paramIdx, g.LoadIBitmap(kStrip2.id, kStrip2.path, 2));
        g.AttachControl(control);
        return control;
    }

    // Declared before g because g is built with &plug, and members are initialised in declaration
    // order.
    RecordingPlug plug;
    IGraphics g { &plug, 100, 100 };
};

TEST_F(Popups, MenuListsTheDisplayTextsWithTheCurrentOneTicked)
{
    // The six routing texts in value order 0 to 5, which the menu must list in that order.
    const std::vector<std::string> orders = { "Dyn1 -> Eq -> Dyn2", "Dyn2 -> Eq -> Dyn1",
        "Eq -> Dyn1 -> Dyn2", "Eq -> Dyn2 -> Dyn1", "Dyn1 -> Dyn2 -> Eq", "Dyn2 -> Dyn1 -> Eq" };
    const struct {
        int param;
        double value;
        std::vector<std::string> texts;
        // Index of the one entry expected to carry the tick.
        int ticked;
    } cases[] = {
        { kRouting, 2.0, orders, 2 },
        { kRouting, 2.5, orders, 2 }, // list values are read by truncation
        { kRouting, 0.0, orders, 0 },
        { kOnOff, 1.0, { "off", "on" }, 1 },
        { kOnOff, 0.0, { "off", "on" }, 0 },
        { kType, 3.0, { "VCA", "FET", "OPTO", "Expander" }, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "param " << c.param << " value " << c.value);
        // A fresh plug and graphics for each case, so a value or a pending menu from one case
        // cannot leak into the next.
        RecordingPlug local;
        IGraphics lg(&local, 100, 100);
        // Placed at (10, 20); the expected anchor below spans 8 by 8 pixels from that point.
        IControl* control
            = new ISwitchPopUpControl(&local, 10, 20, c.param, lg.LoadIBitmap(kSolid.id, kSolid.path));
        lg.AttachControl(control);
        // Set on the parameter before the click, so the menu reads it when it opens: 2.5 truncates
        // to 2 and ticks entry 2.
        local.GetParam(c.param)->Set(c.value);
        // Down and up at (12, 22) fall inside the control; the menu then waits in PendingMenu
        // until an entry is chosen or it is dismissed.
        lg.OnMouseDown(12, 22, kLeft);
        lg.OnMouseUp(12, 22, kLeft);

        const IValueMenu* menu = lg.PendingMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->paramIdx, c.param);
        EXPECT_EQ(menu->anchor, IRECT(10, 20, 18, 28));
        ASSERT_EQ(menu->entries.size(), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(menu->entries[i].text, c.texts[i]);
            // Every entry is compared, so only entry c.ticked may be checked.
            EXPECT_EQ(menu->entries[i].checked, static_cast<int>(i) == c.ticked) << i;
        }
    }
}

TEST_F(Popups, ChoosingAnEntrySetsTheParameterAsAUserEdit)
{
    IControl* control = MenuSwitch(kRouting);
    // (1, 1) lies on the switch attached at (0, 0); opening the menu records no event.
    g.OnMouseDown(1, 1, kRight);
    g.OnMouseUp(1, 1, kRight);
    ASSERT_NE(g.PendingMenu(), nullptr);
    EXPECT_TRUE(plug.events.empty());

    // Six entries give valid indices 0 to 5, so 6 and -1 change nothing.
    g.ChooseMenuEntry(6); // out of range: ignored, the menu stays
    g.ChooseMenuEntry(-1);
    ASSERT_NE(g.PendingMenu(), nullptr);
    // Entry 4 sets routing to 4.0; the control holds the normalised 4 / 5 = 0.8, sent as one
    // gesture of begin, apply, set and end.
    g.ChooseMenuEntry(4);
    EXPECT_EQ(g.PendingMenu(), nullptr);
    EXPECT_DOUBLE_EQ(plug.GetParam(kRouting)->Value(), 4.0);
    EXPECT_DOUBLE_EQ(control->GetValue(), 0.8);
    const std::vector<std::string> expected = { "begin 1", "apply 1", SetEvent(kRouting, 0.8), "end 1" };
    EXPECT_EQ(plug.events, expected);

    // Dismissed: nothing is sent.
    g.OnMouseDown(1, 1, kRight);
    // Only a mouse down is sent here; the event count staying at four shows that dismissing sends
    // nothing.
    g.DismissMenu();
    EXPECT_EQ(g.PendingMenu(), nullptr);
    EXPECT_EQ(plug.events.size(), expected.size());

    // A parameter without display texts has no menu.
    IGraphics other(&plug, 10, 10);
    other.AttachControl(
        new ISwitchControl(&plug, 0, 0, kGain, other.LoadIBitmap(kStrip2.id, kStrip2.path, 2)));
    other.OnMouseDown(1, 1, kRight);
    EXPECT_EQ(other.PendingMenu(), nullptr);
}

TEST_F(Popups, PromptReadsDisplayTextsOrNumbersInTheParametersUnit)
{
    const struct {
        int param;
        const char* typed;
        double expected; // NAN: the parameter keeps its value and nothing is sent
    } cases[] = {
        { kGain, "12.5", 12.5 },
        { kGain, "  -6 dB ", -6.0 },
        { kGain, "100", 30.0 },
        { kGain, "-1e9", -60.0 },
        { kGain, "abc", NAN },
        { kGain, "", NAN },
        { kGain, "nan", NAN },
        { kGain, "inf", NAN },
        { kType, "fet", 1.0 },
        { kType, "2", 2.0 },
        { kFreq, "6500.4", 6500.0 },
        { kOnOff, "Off", 0.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "param " << c.param << " typed \"" << c.typed << "\"");
        RecordingPlug local;
        IGraphics lg(&local, 100, 100);
        // A grey style, while the prompt's entry colours are expected to be white on black
        // whatever the style.
        const IText style(12, IColor(255, 180, 180, 180));
        lg.AttachControl(new ICaptionControl(&local, IRECT(10, 50, 90, 62), c.param, style));
        // Kept so that a rejected entry can be checked against the unchanged value.
        const double before = local.GetParam(c.param)->Value();
        lg.OnMouseDown(20, 55, kLeft);
        lg.OnMouseUp(20, 55, kLeft);
        const IValuePrompt* prompt = lg.PendingPrompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->rect, IRECT(10, 50, 90, 62));
        EXPECT_EQ(prompt->initial, local.GetParam(c.param)->DisplayText());
        EXPECT_EQ(prompt->text.entryBackground, IColor(255, 255, 255, 255));
        EXPECT_EQ(prompt->text.entryForeground, IColor(255, 0, 0, 0));

        // Accepted text is clamped and rounded: "100" gives kGain's 30, "-1e9" gives -60, "6500.4"
        // gives kFreq's 6500, and "fet" picks FET at 1 whatever its letter case.
        lg.CommitPrompt(c.typed);
        // The prompt closes whether the text was accepted or rejected.
        EXPECT_EQ(lg.PendingPrompt(), nullptr);
        if (std::isnan(c.expected)) {
            EXPECT_EQ(local.GetParam(c.param)->Value(), before);
            EXPECT_TRUE(local.Sets().empty());
        } else {
            EXPECT_NEAR(local.GetParam(c.param)->Value(), c.expected, 1e-9);
            // An accepted entry sends exactly one set.
            EXPECT_EQ(local.Sets().size(), 1u);
        }
    }
}

TEST_F(Popups, CaptionShowsDisplayTextSpaceAndUnit)
{
    const struct {
        int param;
        double value;
        bool showUnit;
        const char* text;
    } cases[] = {
        { kGain, 0.0, true, "0.0 dB" },
        { kGain, -6.5, true, "-6.5 dB" },
        { kFreq, 6500.0, true, "6500 Hz" },
        { kQ, 0.5, true, "0.5 " },
        { kType, 2.0, true, "OPTO " },
        { kOnOff, 1.0, true, "on " },
        { kGain, 0.0, false, "0.0" },
    };
    for (const auto& c : cases) {
        // Uses the fixture's plug; each case sets the value, then builds a new caption that reads
        // it.
        plug.GetParam(c.param)->Set(c.value);
        // With showUnit true, a space is always added, so unitless parameters end in a space ("0.5
        // "); with false, neither the space nor the unit appears.
        ICaptionControl caption(&plug, IRECT(0, 0, 80, 12), c.param, IText(), c.showUnit);
        EXPECT_EQ(caption.CurrentText(), c.text);
    }
}

} // namespace
