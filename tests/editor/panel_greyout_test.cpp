// Which controls each panel greys out, the knobs' part in it, and the "OPTO" lock of the
// ratio, attack and release knobs.
#include "EditorTestPlug.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// Expected grey state of every control of a panel while the panel is greyed. Knobs map to
// their flag; their two parts follow it.
std::map<int, bool> DynamicsGreySet(const DynamicsPanel& p)
{
    using P = DynamicsPanel;
    std::map<int, bool> set = {
        {p.partIndex[P::kBackground], true},    {p.partIndex[P::kOnOff], false},
        {p.partIndex[P::kTypeSelector], true},  {p.partIndex[P::kInputFader], true},
        {p.partIndex[P::kOutputFader], true},   {p.partIndex[P::kMoveButton], false},
        {p.grIndex, true},                      {p.grHoldIndex, false},
    };
    for (int i = 0; i < 8; ++i)
        set[p.meterIndex[i]] = i < 4;
    for (int k = 0; k < 4; ++k)
        set[p.partIndex[P::kThresholdKnob + k]] = true;
    return set;
}

std::map<int, bool> EqGreySet(const EqPanel& p)
{
    using P = EqPanel;
    std::map<int, bool> set = {
        {p.partIndex[P::kBackground], true},  {p.partIndex[P::kOnOff], false},
        {p.partIndex[P::kInputFader], true},  {p.partIndex[P::kOutputFader], true},
        {p.partIndex[P::kMoveButton], false},
    };
    for (int i = 0; i < 8; ++i)
        set[p.meterIndex[i]] = i < 4;
    for (int k = 0; k < P::kKnobCount; ++k)
        set[p.partIndex[P::kFirstKnob + k]] = true;
    return set;
}

// Checks every control of the set (knobs with both parts, after a draw pass) and that the
// set covers the panel's whole range of the control list.
void ExpectGreyState(IGraphics& gfx, const std::map<int, bool>& set, bool panelGreyed)
{
    gfx.DrawAll();
    int covered = 0;
    for (const auto& [index, greyedWithPanel] : set) {
        SCOPED_TRACE("control " + std::to_string(index));
        const bool expected = panelGreyed && greyedWithPanel;
        const float weight = expected ? 0.25f : 1.0f;
        if (auto* knob = dynamic_cast<txKnob*>(gfx.GetControl(index))) {
            EXPECT_EQ(knob->greyed.load(), expected);
            EXPECT_FALSE(knob->IsGreyed());
            for (int part : {index - 2, index - 1}) {
                EXPECT_EQ(gfx.GetControl(part)->IsGreyed(), expected);
                EXPECT_EQ(gfx.GetControl(part)->BlendWeight(), weight);
            }
            covered += 3;
        } else {
            EXPECT_EQ(gfx.GetControl(index)->IsGreyed(), expected);
            EXPECT_EQ(gfx.GetControl(index)->BlendWeight(), weight);
            ++covered;
        }
    }
    EXPECT_EQ(covered, set.rbegin()->first - set.begin()->first + 1);
}

struct PanelCase {
    const char* name;
    std::map<int, bool> set;
    std::function<void(bool)> setGreyed;
};

TEST(PanelGreyOut, EachPanelGreysItsOwnSet)
{
    EditorTestPlug plug;
    IGraphics& gfx = plug.Gfx();
    EditorLayout& layout = *plug.editor;
    PanelCase cases[] = {
        {"dynamics 1", DynamicsGreySet(layout.dynamicsPanels[0]), [&](bool g) { layout.dynamicsPanels[0].SetGreyed(g); }},
        {"equaliser", EqGreySet(layout.eqPanel), [&](bool g) { layout.eqPanel.SetGreyed(g); }},
        {"dynamics 2", DynamicsGreySet(layout.dynamicsPanels[1]), [&](bool g) { layout.dynamicsPanels[1].SetGreyed(g); }},
    };
    for (PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectGreyState(gfx, c.set, false);
        c.setGreyed(true);
        ExpectGreyState(gfx, c.set, true);
        const int first = c.set.begin()->first;
        const int last = c.set.rbegin()->first;
        for (int i = 0; i < gfx.NControls(); ++i) {
            if (i < first || i > last) {
                EXPECT_FALSE(gfx.GetControl(i)->IsGreyed()) << "outside the panel: " << i;
            }
        }
        c.setGreyed(false);
        ExpectGreyState(gfx, c.set, false);
    }
}

// Greying sends nothing to the plug-in.
TEST(PanelGreyOut, SendsNothing)
{
    EditorTestPlug plug;
    plug.editor->eqPanel.SetGreyed(true);
    plug.editor->dynamicsPanels[1].SetGreyed(true);
    plug.Gfx().DrawAll();
    EXPECT_TRUE(plug.applied.empty());
}

TEST(PanelGreyOut, OptoLockKeepsRatioAttackReleaseGrey)
{
    EditorTestPlug plug;
    DynamicsPanel& panel = plug.editor->dynamicsPanels[1];
    auto flags = [&panel] {
        std::string s;
        for (const txKnob* k : panel.knobs)
            s += k->greyed.load() ? 'G' : '-';
        return s; // threshold, ratio, attack, release
    };

    plug.EditorSetParam(ParamIndex::Dyn2Type, 2.0 / 3.0);
    ASSERT_TRUE(panel.optoLock);
    EXPECT_EQ(flags(), "-GGG");
    panel.SetGreyed(true);
    EXPECT_EQ(flags(), "GGGG");
    panel.SetGreyed(false);
    EXPECT_EQ(flags(), "-GGG");
    EXPECT_FALSE(plug.Gfx().GetControl(panel.partIndex[DynamicsPanel::kBackground])->IsGreyed());

    // Another type clears the lock and un-greys the three knobs, whatever the on/off switch.
    panel.SetGreyed(true);
    plug.EditorSetParam(ParamIndex::Dyn2Type, 1.0);
    EXPECT_FALSE(panel.optoLock);
    EXPECT_EQ(flags(), "G---");
    EXPECT_EQ(plug.editor->dynamicsPanels[0].optoLock, false);
}

} // namespace
