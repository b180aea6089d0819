// Mouse input on the editor reaching the plug-in's parameter-change handler through the
// user-edit path: switches, the type selector, the move buttons' routing menu, knobs, faders.
#include "EditorTestPlug.h"

#include "platform/graphics/ISwitchControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns a modifier set with the left-button flag on; every fixture click uses it unless a test
// passes another.
IMouseMod Left()
{
    IMouseMod m;
    m.L = true;
    return m;
}

// Right-button modifier, used here to open a control's value menu and to pick type-selector
// strips.
IMouseMod Right()
{
    IMouseMod m;
    m.R = true;
    return m;
}

// Each test gets a fresh plug. gfx and layout are references into it, so they must be declared
// after plug to be initialised after it.
struct ClickFixture : ::testing::Test {
    EditorTestPlug plug;
    IGraphics& gfx = plug.Gfx();
    EditorLayout& layout = *plug.editor;

    // Sends a press and a release at the same point with no drag between them, so a control sees a
    // plain click.
    void Click(int x, int y, const IMouseMod& mod = Left())
    {
        gfx.OnMouseDown(x, y, mod);
        gfx.OnMouseUp(x, y, mod);
    }
    // Clicks the centre of the control's rectangle, using integer division: for example L 24 and R
    // 104 give x 64.
    void ClickControl(int index, const IMouseMod& mod = Left())
    {
        const IRECT r = gfx.GetControl(index)->GetRECT();
        Click((r.L + r.R) / 2, (r.T + r.B) / 2, mod);
    }
    // Reads the parameter in its plain units, not its normalised form, so switches compare against
    // 0.0 and 1.0.
    double Value(int param) { return plug.GetParam(param)->Value(); }
};

TEST_F(ClickFixture, SwitchesToggleTheirParameter)
{
    // Pairs each clickable switch with its parameter: main-window controls 24 to 30 by fixed
    // index, then the three panels' on/off switches looked up through partIndex.
    const struct {
        int index;
        int param;
    } switches[] = {
        {24, ParamIndex::AutoInputGain},
        {25, ParamIndex::AutoOutputGain},
        {26, ParamIndex::AnalogueSaturation},
        {27, ParamIndex::AnalogueHiss},
        {28, ParamIndex::ReversePhase},
        {29, ParamIndex::Oversampling},
        {30, ParamIndex::Bypass},
        {layout.eqPanel.partIndex[EqPanel::kOnOff], ParamIndex::EqOn},
        {layout.dynamicsPanels[0].partIndex[DynamicsPanel::kOnOff], ParamIndex::Dyn1On},
        {layout.dynamicsPanels[1].partIndex[DynamicsPanel::kOnOff], ParamIndex::Dyn2On},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(plug.GetParam(s.param)->Name());
        const double before = Value(s.param);
        // Clears the change log so the check below sees only what this one click applied.
        plug.applied.clear();
        ClickControl(s.index);
        EXPECT_EQ(Value(s.param), 1.0 - before);
        // The click must flip the value between 0 and 1 and report exactly one changed parameter,
        // the switch's own.
        EXPECT_EQ(plug.applied, std::vector<int>({s.param}));
        // A double click acts as one more click.
        const IRECT r = gfx.GetControl(s.index)->GetRECT();
        // The double click lands one pixel inside the top-left corner rather than the centre, and
        // must flip the value back to where it started.
        gfx.OnMouseDblClick(r.L + 1, r.T + 1, Left());
        EXPECT_EQ(Value(s.param), before);
    }
}

TEST_F(ClickFixture, RightClickOpensTheValueMenu)
{
    // Control 30 is the bypass switch. Bypass starts off, so the menu's "off" entry is the checked
    // one, and choosing entry 1 turns bypass on.
    ClickControl(30, Right());
    const IValueMenu* menu = gfx.PendingMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->entries.size(), 2u);
    EXPECT_EQ(menu->entries[0].text, "off");
    EXPECT_TRUE(menu->entries[0].checked);
    EXPECT_EQ(menu->entries[1].text, "on");
    gfx.ChooseMenuEntry(1);
    EXPECT_EQ(Value(ParamIndex::Bypass), 1.0);
}

// A switched-off module's panel is greyed, yet its on/off switch and move button still work.
TEST_F(ClickFixture, OnOffGreysThePanelAndStaysClickable)
{
    DynamicsPanel& panel = layout.dynamicsPanels[0];
    const int onOff = panel.partIndex[DynamicsPanel::kOnOff];
    // Dyn1On starts at 1, so this first click switches the module off and greys its panel.
    ClickControl(onOff);
    EXPECT_EQ(Value(ParamIndex::Dyn1On), 0.0);
    EXPECT_TRUE(gfx.GetControl(panel.partIndex[DynamicsPanel::kInputFader])->IsGreyed());

    plug.applied.clear();
    // Both controls are greyed, so neither click may reach the handler.
    ClickControl(panel.partIndex[DynamicsPanel::kInputFader]);
    ClickControl(panel.partIndex[DynamicsPanel::kTypeSelector]);
    EXPECT_TRUE(plug.applied.empty()) << "greyed controls take no clicks";

    ClickControl(panel.partIndex[DynamicsPanel::kMoveButton]);
    EXPECT_NE(gfx.PendingMenu(), nullptr);
    // Dismisses the open menu so the next click goes to the on/off switch instead of the menu.
    gfx.DismissMenu();
    ClickControl(onOff);
    EXPECT_EQ(Value(ParamIndex::Dyn1On), 1.0);
    EXPECT_FALSE(gfx.GetControl(panel.partIndex[DynamicsPanel::kInputFader])->IsGreyed());
}

TEST_F(ClickFixture, TypeSelectorStripsPickTheType)
{
    // Each row gives a y offset from the selector's top, the button, and the expected type. With
    // the left button, 15 px gives 0 and 16 px gives 1, so one strip ends between them. The
    // right-button rows pick by position too.
    const struct {
        int dy;
        IMouseMod mod;
        double type;
    } clicks[] = {{40, Left(), 2.0}, {15, Left(), 0.0}, {63, Right(), 3.0}, {16, Left(), 1.0}, {0, Right(), 0.0}};
    for (int slot = 0; slot < 2; ++slot) {
        DynamicsPanel& panel = layout.dynamicsPanels[slot];
        const IRECT r = gfx.GetControl(panel.partIndex[DynamicsPanel::kTypeSelector])->GetRECT();
        for (const auto& c : clicks) {
            SCOPED_TRACE("slot " + std::to_string(slot) + ", " + std::to_string(c.dy) + " px down");
            // x is fixed 20 px in from the selector's left edge; only y chooses the strip.
            Click(r.L + 20, r.T + c.dy, c.mod);
            EXPECT_EQ(Value(panel.paramIndex[DynamicsPanel::kType]), c.type);
            // The opto lock must be set for type 2 alone and cleared by any other type.
            EXPECT_EQ(panel.optoLock, c.type == 2.0);
        }
    }
}

TEST_F(ClickFixture, MoveButtonMenuReroutesThePanels)
{
    const char* texts[] = {"Dyn1 -> Eq -> Dyn2", "Dyn2 -> Eq -> Dyn1", "Eq -> Dyn1 -> Dyn2",
                           "Eq -> Dyn2 -> Dyn1", "Dyn1 -> Dyn2 -> Eq", "Dyn2 -> Dyn1 -> Eq"};
    const int buttons[] = {layout.dynamicsPanels[0].partIndex[DynamicsPanel::kMoveButton],
                           layout.eqPanel.partIndex[EqPanel::kMoveButton],
                           layout.dynamicsPanels[1].partIndex[DynamicsPanel::kMoveButton]};
    // Tracks the entry that should carry the check mark, starting at 0, the routing after
    // construction.
    int current = 0;
    // Each chosen entry is picked once from every move button. All three buttons must show the
    // same six entries, check the current one, and write only Routing.
    for (int chosen : {5, 2, 0}) {
        for (int button : buttons) {
            SCOPED_TRACE("button " + std::to_string(button) + ", entry " + std::to_string(chosen));
            ClickControl(button);
            const IValueMenu* menu = gfx.PendingMenu();
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->entries.size(), 6u);
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(menu->entries[i].text, texts[i]);
                EXPECT_EQ(menu->entries[i].checked, i == current);
            }
            plug.applied.clear();
            gfx.ChooseMenuEntry(chosen);
            current = chosen;
            EXPECT_EQ(Value(ParamIndex::Routing), chosen);
            EXPECT_EQ(plug.applied, std::vector<int>({ParamIndex::Routing}));
        }
        // Equaliser x by routing entry, read from the texts above: 343 when Eq is in the middle
        // (entries 0 and 1), 127 when it is first (2 and 3), 561 when it is last (4 and 5).
        const int eqX[] = {343, 343, 127, 127, 561, 561};
        EXPECT_EQ(layout.eqPanel.background->GetRECT().L, eqX[chosen]);
    }
}

TEST_F(ClickFixture, KnobDragAndFaderClick)
{
    // Gain knob: 80 pixels up is a quarter of the range (frame height 80, gearing 4).
    IMouseMod left = Left();
    // Press at y 80 and drag to y 0, which moves 80 px up. The expected value is the start point,
    // two-thirds of the 90-wide span above -60, plus a quarter of that span: -60 + 90 * 0.9167 =
    // 22.5.
    gfx.OnMouseDown(60, 80, left);
    gfx.OnMouseDrag(60, 0, left);
    gfx.OnMouseUp(60, 0, left);
    EXPECT_NEAR(Value(ParamIndex::InputGain), -60.0 + 90.0 * (2.0 / 3.0 + 0.25), 0.05);

    // Equaliser input fader: a click at row top + 18 + 123 / 2 sets about the middle.
    const IRECT f = gfx.GetControl(layout.eqPanel.partIndex[EqPanel::kInputFader])->GetRECT();
    plug.applied.clear();
    // The click is 61 px below the start of a 123 px travel that begins 18 px into the fader.
    // Normalised 1 - 61/123 is about 0.504, so the top of the travel is the maximum.
    Click(f.L + 5, f.T + 18 + 61);
    // Only the first logged change is checked, so the fader may report more entries after it.
    EXPECT_EQ(plug.applied.front(), ParamIndex::EqInputGain);
    EXPECT_NEAR(plug.GetParam(ParamIndex::EqInputGain)->Normalized(), 1.0 - 61.0 / 123.0, 0.001);
}

} // namespace
