// The parameter-change handler: each action with its figures.
#include "core_fixture.h"

#include "editor/txKnob.h"
#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IFaderControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/graphics/ISwitchControl.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace core_test;

namespace {

// The distance in the index list between one dynamics slot's parameter and the same parameter of
// the next slot, so slot s's threshold sits at Dyn1Threshold + s × kStride.
constexpr int kStride = ParamIndex::kDynSlotStride;

// The knob ends (0 dB is n = 1, -60 dB is n = 0) set four modules in both slots. The VCA threshold
// runs from 1 down to 0.001, the FET and opto drive run the opposite way from 0.001 up to 1, and
// the expander threshold runs from 1 down to 0.01.
TEST(ParameterHandler, ThresholdFollowsTheKnobPosition)
{
    struct Case {
        double db;
        double vcaThreshold, drive, expanderThreshold;
    } cases[] = {
        {0.0, 1.0, 0.001, 1.0},   // n = 1
        {-60.0, 0.001, 1.0, 0.01}, // n = 0
    };
    PlugPtr plug = MakePlug();
    for (int slot = 0; slot < 2; ++slot) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << " at " << c.db << " dB");
            SetValue(*plug, ParamIndex::Dyn1Threshold + slot * kStride, c.db);
            EXPECT_DOUBLE_EQ(plug->vcaCompressors[slot].threshold, c.vcaThreshold);
            EXPECT_DOUBLE_EQ(plug->fetCompressors[slot].drive, c.drive);
            EXPECT_DOUBLE_EQ(plug->optoCompressors[slot].drive, c.drive);
            EXPECT_DOUBLE_EQ(plug->expanders[slot].threshold, c.expanderThreshold);
        }
    }
    // A displayed -15 dB is n = sqrt(0.75): the compressor threshold sits near -8.04 dB.
    SetValue(*plug, ParamIndex::Dyn1Threshold, -15.0);
    // The displayed value fits -60 × (1 − n²), so -15 dB gives n² = 0.75 and n ≈ 0.866. The
    // compressor threshold then fits -60 × (1 − n) ≈ -8.04 dB, which is linear in n where the
    // display is not.
    EXPECT_NEAR(20.0 * std::log10(plug->vcaCompressors[0].threshold), -8.04, 0.005);
}

// The ratio knob has shape 2: at n = 0.5 it displays 1 + 19 × 0.25 = 5.75. The VCA compressor and
// the expander instead take the ratio linear in n, 1 + 19 × 0.5 = 10.5, while the FET compressor
// takes n itself as ratioNorm.
TEST(ParameterHandler, RatioFollowsTheKnobPosition)
{
    struct Case {
        double ratio;
        double moduleRatio, fetRatioNorm;
    } cases[] = {
        {1.0, 1.0, 0.0},
        {20.0, 20.0, 1.0},
        {5.75, 10.5, 0.5}, // shape 2: the displayed 5.75 is n = 0.5
    };
    PlugPtr plug = MakePlug();
    for (const Case& c : cases) {
        SetValue(*plug, ParamIndex::Dyn2Ratio, c.ratio);
        EXPECT_DOUBLE_EQ(plug->vcaCompressors[1].ratio, c.moduleRatio) << c.ratio;
        EXPECT_DOUBLE_EQ(plug->expanders[1].ratio, c.moduleRatio) << c.ratio;
        EXPECT_DOUBLE_EQ(plug->fetCompressors[1].ratioNorm, c.fetRatioNorm) << c.ratio;
    }
    // Only slot 2 was set, so slot 1 still holds its default ratio of 1.
    EXPECT_EQ(plug->vcaCompressors[0].ratio, 1.0); // the other slot is untouched
}

// At n = 0.5 the VCA ranges display 1 + 29 × 0.5 = 15.5 ms and 100 + 3900 × 0.5 = 2050 ms. The
// expander maps the same n onto its own ranges in float: 1..30 ms for attack, and 50..1000 ms for
// release, giving 525 ms.
TEST(ParameterHandler, AttackAndReleaseReachTheExpanderInSinglePrecision)
{
    PlugPtr plug = MakePreparedPlug(48000.0);
    SetValue(*plug, ParamIndex::Dyn1Attack, 15.5);   // n = 0.5
    SetValue(*plug, ParamIndex::Dyn1Release, 2050);  // n = 0.5
    const Expander& e = plug->expanders[0];
    EXPECT_EQ(e.attackMs, 0.5f * 29.0f + 1.0f);
    EXPECT_EQ(e.releaseMs, 0.5f * 950.0f + 50.0f);
    // Each coefficient is exp(-1 / samples), where the time in samples is formed in float and only
    // then widened to double, so the test repeats that exact order of rounding.
    EXPECT_EQ(e.attackCoef, std::exp(-1.0 / static_cast<double>(e.attackMs / 1000.0f * 48000.0f)));
    EXPECT_EQ(e.releaseCoef, std::exp(-1.0 / static_cast<double>(e.releaseMs / 1000.0f * 48000.0f)));
}

TEST(ParameterHandler, TypeChangesReRangeAttackAndReleaseKeepingTheKnobs)
{
    struct Step {
        double type;
        double attackMs, releaseMs;
        double attackMin, attackMax, attackStep, releaseMin, releaseMax;
        int attackPrecision;
    } steps[] = {
        {1, 0.41, 625, 0.02, 0.8, 0.01, 50, 1200, 2},  // "FET"
        {3, 15.5, 525, 1, 30, 0.1, 50, 1000, 1},       // "Expander"
        {0, 15.5, 2050, 1, 30, 0.1, 100, 4000, 1},     // back to "VCA"
    };
    PlugPtr plug = MakePlug();
    // SetParameterFromHost takes a normalised value, unlike SetValue, which takes the parameter's
    // own unit.
    plug->SetParameterFromHost(ParamIndex::Dyn1Attack, 0.5);
    plug->SetParameterFromHost(ParamIndex::Dyn1Release, 0.5);
    ASSERT_DOUBLE_EQ(Value(*plug, ParamIndex::Dyn1Attack), 15.5);
    ASSERT_DOUBLE_EQ(Value(*plug, ParamIndex::Dyn1Release), 2050);
    // The module times are recorded before any type change, to show later that the re-ranging
    // calls no module setter.
    const double vcaAttackMs = plug->vcaCompressors[0].attackMs;
    const double fetAttackMs = plug->fetCompressors[0].attackMs;
    const float expanderAttackMs = plug->expanders[0].attackMs;

    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "type " << s.type);
        SetValue(*plug, ParamIndex::Dyn1Type, s.type);
        const IParam* attack = plug->GetParam(ParamIndex::Dyn1Attack);
        const IParam* release = plug->GetParam(ParamIndex::Dyn1Release);
        EXPECT_DOUBLE_EQ(attack->Value(), s.attackMs);
        EXPECT_DOUBLE_EQ(release->Value(), s.releaseMs);
        EXPECT_EQ(attack->Min(), s.attackMin);
        // After each swap the attack default is the bottom of the new range.
        EXPECT_EQ(attack->Default(), s.attackMin);
        EXPECT_EQ(attack->Max(), s.attackMax);
        EXPECT_EQ(attack->Step(), s.attackStep);
        EXPECT_EQ(attack->DisplayPrecision(), s.attackPrecision);
        EXPECT_EQ(release->Min(), s.releaseMin);
        EXPECT_EQ(release->Max(), s.releaseMax);
        EXPECT_EQ(attack->Shape(), 1.0);
        EXPECT_EQ(release->Shape(), 1.0);
        EXPECT_EQ(attack->Name(), "Dyn. 1 Attack");
        EXPECT_EQ(release->Unit(), "ms");
        EXPECT_DOUBLE_EQ(attack->Normalized(), 0.5);
        // No module setter runs: the modules already follow n, which did not move.
        EXPECT_EQ(plug->vcaCompressors[0].attackMs, vcaAttackMs);
        EXPECT_EQ(plug->fetCompressors[0].attackMs, fetAttackMs);
        EXPECT_EQ(plug->expanders[0].attackMs, expanderAttackMs);
    }
    // The other slot kept its ranges.
    EXPECT_EQ(plug->GetParam(ParamIndex::Dyn2Release)->Max(), 4000);

    // At the top of the VCA range (n = 1) "FET" shows its own top, 0.8 ms.
    SetValue(*plug, ParamIndex::Dyn1Attack, 30);
    // Setting the top of the VCA range (n = 1) and then switching to FET displays the FET range's
    // own top, 0.8 ms.
    SetValue(*plug, ParamIndex::Dyn1Type, 1);
    EXPECT_DOUBLE_EQ(Value(*plug, ParamIndex::Dyn1Attack), 0.8);
}

// Choosing FET first and then OPTO leaves the FET ranges in place, sets slot 1's opto lock and
// greys its ratio, attack and release knobs; slot 2's panel is not locked.
TEST(ParameterHandler, OptoKeepsRangesAndLocksItsKnobsGrey)
{
    PlugPtr plug = MakePlug();
    DynamicsPanel& panel = plug->editor->dynamicsPanels[0];
    txKnob* threshold = panel.knobs[0];
    txKnob* timeKnobs[3] = {panel.knobs[1], panel.knobs[2], panel.knobs[3]}; // ratio, attack, release
    auto expectTimeKnobsGreyed = [&](bool greyed) {
        for (txKnob* k : timeKnobs)
            EXPECT_EQ(k->greyed, greyed);
    };

    SetValue(*plug, ParamIndex::Dyn1Type, 1); // "FET" ranges stay in place under "OPTO"
    SetValue(*plug, ParamIndex::Dyn1Type, 2);
    EXPECT_TRUE(panel.optoLock);
    expectTimeKnobsGreyed(true);
    EXPECT_EQ(plug->GetParam(ParamIndex::Dyn1Attack)->Max(), 0.8);
    EXPECT_FALSE(plug->editor->dynamicsPanels[1].optoLock);

    // The on switch greys only the threshold knob, and switching the module back on does not clear
    // the grey that the opto lock put on the time knobs.
    SetValue(*plug, ParamIndex::Dyn1On, 0);
    EXPECT_TRUE(threshold->greyed);
    SetValue(*plug, ParamIndex::Dyn1On, 1);
    EXPECT_FALSE(threshold->greyed);
    expectTimeKnobsGreyed(true);

    // Back to "VCA" while the module is off: the three knobs turn active, the rest stays grey.
    SetValue(*plug, ParamIndex::Dyn1On, 0);
    // Leaving OPTO while the module is off clears the lock and activates the three time knobs,
    // while the threshold stays grey from the off switch, so the two kinds of grey are kept apart.
    SetValue(*plug, ParamIndex::Dyn1Type, 0);
    EXPECT_FALSE(panel.optoLock);
    expectTimeKnobsGreyed(false);
    EXPECT_TRUE(threshold->greyed);
    EXPECT_TRUE(panel.inputFader != nullptr);
}

// A type value of 7 matches no entry, so the FET ranges set before it remain and no lock appears;
// the type value 1.5 is truncated to 1 and counts as FET.
TEST(ParameterHandler, TypeOutsideTheListChangesNoRangeOrGreyState)
{
    PlugPtr plug = MakePlug();
    SetValue(*plug, ParamIndex::Dyn2Type, 1);
    SetValue(*plug, ParamIndex::Dyn2Type, 7);
    EXPECT_EQ(plug->GetParam(ParamIndex::Dyn2Attack)->Max(), 0.8);
    EXPECT_FALSE(plug->editor->dynamicsPanels[1].optoLock);
    SetValue(*plug, ParamIndex::Dyn2Type, 1.5); // truncated: "FET"
    EXPECT_EQ(plug->GetParam(ParamIndex::Dyn2Attack)->Max(), 0.8);
}

// Each routing value gives an order of the three modules. chainSlots[p] is the module at position
// p, where 0 is the equaliser and 1 and 2 are the dynamics slots. The fractional value 2.5 is
// truncated and gives the same chain as 2.
TEST(ParameterHandler, RoutingSetsTheChainAndLaysOutThePanels)
{
    struct Case {
        double value;
        int chain[3];
    } cases[] = {
        {0, {1, 0, 2}}, {1, {2, 0, 1}}, {2, {0, 1, 2}}, {3, {0, 2, 1}}, {4, {1, 2, 0}}, {5, {2, 1, 0}},
        {2.5, {0, 1, 2}}, // read by truncation
    };
    PlugPtr plug = MakePlug();
    EditorLayout& layout = *plug->editor;
    // Turns a module number into the left edge of its panel: 0 is the equaliser panel and 1 or 2
    // is dynamicsPanels[module − 1].
    auto panelLeft = [&](int module) {
        const IControl* bg = module == 0 ? static_cast<const IControl*>(layout.eqPanel.background)
                                         : static_cast<const IControl*>(layout.dynamicsPanels[module - 1].background);
        return bg->GetRECT().L;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "routing " << c.value);
        SetValue(*plug, ParamIndex::Routing, c.value);
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(plug->chainSlots[p], c.chain[p]);
        // The panels stand left to right in chain order.
        EXPECT_LT(panelLeft(c.chain[0]), panelLeft(c.chain[1]));
        EXPECT_LT(panelLeft(c.chain[1]), panelLeft(c.chain[2]));
    }
    // Routing 3 fixes the chain at {0, 2, 1} first, so the checks after the out-of-list value 6
    // show that the chain did not move.
    SetValue(*plug, ParamIndex::Routing, 3);
    SetValue(*plug, ParamIndex::Routing, 6); // outside the list: the chain stays
    EXPECT_EQ(plug->chainSlots[0], 0);
    EXPECT_EQ(plug->chainSlots[1], 2);
    EXPECT_EQ(plug->chainSlots[2], 1);
}

// A gain in dB becomes exp(dB × ln(10) / 20), and the constant is ln(10) / 20. Exact equality
// needs the same expression, -6 dB comes to about 0.501187, and 0 dB gives exactly 1.
TEST(ParameterHandler, MainGainsBecomeLinearFactors)
{
    PlugPtr plug = MakePlug();
    SetValue(*plug, ParamIndex::InputGain, -6.0);
    EXPECT_EQ(plug->inputGainLinear, std::exp(-6.0 * 0.1151292546497));
    EXPECT_NEAR(plug->inputGainLinear, 0.501187, 1e-6);
    SetValue(*plug, ParamIndex::OutputGain, 12.0);
    EXPECT_EQ(plug->outputGainLinear, std::exp(12.0 * 0.1151292546497));
    SetValue(*plug, ParamIndex::InputGain, 0.0);
    EXPECT_EQ(plug->inputGainLinear, 1.0);
}

// Each lambda reads one flag from every stage and fails if the stages disagree, then returns the
// shared state. In the cases, saturation, hiss and EQ on treat 0.5 as on and 0.4 or 0 as off,
// while oversampling and the dynamics on switch treat 0.1 as on and 0 as off.
TEST(ParameterHandler, SwitchThresholds)
{
    PlugPtr plug = MakePlug();
    auto saturation = [&] {
        bool all = plug->equaliser.saturationOn, any = all;
        for (int s = 0; s < 2; ++s) {
            for (bool f : {plug->vcaCompressors[s].saturationOn, plug->fetCompressors[s].saturationOn,
                           plug->optoCompressors[s].saturationOn}) {
                all = all && f;
                any = any || f;
            }
        }
        EXPECT_EQ(all, any) << "every stage follows the one switch";
        return all;
    };
    auto hiss = [&] {
        bool all = plug->equaliser.analogue.hiss, any = all;
        for (int s = 0; s < 2; ++s) {
            for (bool f : {plug->vcaCompressors[s].analogue.hiss, plug->fetCompressors[s].analogue.hiss,
                           plug->optoCompressors[s].analogue.hiss}) {
                all = all && f;
                any = any || f;
            }
        }
        EXPECT_EQ(all, any);
        return all;
    };
    auto oversampled = [&] {
        // The equaliser has no flag to start from here, so the fold over the compressors begins
        // with all = true and any = false.
        bool all = true, any = false;
        for (int s = 0; s < 2; ++s) {
            for (bool f : {plug->vcaCompressors[s].oversampled, plug->fetCompressors[s].oversampled,
                           plug->optoCompressors[s].oversampled}) {
                all = all && f;
                any = any || f;
            }
        }
        EXPECT_EQ(all, any);
        return all;
    };
    const EqPanel& eqPanel = plug->editor->eqPanel;
    const DynamicsPanel& dyn2 = plug->editor->dynamicsPanels[1];

    struct Case {
        int idx;
        double value;
        bool on;
    } cases[] = {
        {ParamIndex::AnalogueSaturation, 0.5, true}, {ParamIndex::AnalogueSaturation, 0.4, false},
        {ParamIndex::AnalogueHiss, 0.5, true},       {ParamIndex::AnalogueHiss, 0.4, false},
        {ParamIndex::Oversampling, 0.1, true},       {ParamIndex::Oversampling, 0.0, false},
        {ParamIndex::EqOn, 0.5, true},               {ParamIndex::EqOn, 0.0, false},
        {ParamIndex::Dyn2On, 0.1, true},             {ParamIndex::Dyn2On, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << plug->GetParam(c.idx)->Name() << " = " << c.value);
        SetValue(*plug, c.idx, c.value);
        switch (c.idx) {
        case ParamIndex::AnalogueSaturation: EXPECT_EQ(saturation(), c.on); break;
        case ParamIndex::AnalogueHiss: EXPECT_EQ(hiss(), c.on); break;
        case ParamIndex::Oversampling: EXPECT_EQ(oversampled(), c.on); break;
        // Switching the equaliser off greys its knobs and input fader but not its own on/off
        // switch, which must stay usable to switch it back on.
        case ParamIndex::EqOn:
            EXPECT_EQ(eqPanel.knobs[0]->greyed, !c.on);
            EXPECT_EQ(eqPanel.inputFader->IsGreyed(), !c.on);
            EXPECT_FALSE(eqPanel.onOffSwitch->IsGreyed());
            break;
        // The remaining cases are Dyn2On: only slot 2's knobs and gain-reduction meter follow it,
        // and slot 1's panel stays active.
        default:
            EXPECT_EQ(dyn2.knobs[0]->greyed, !c.on);
            EXPECT_EQ(dyn2.grMeter->IsGreyed(), !c.on);
            EXPECT_FALSE(dyn2.onOffSwitch->IsGreyed());
            EXPECT_FALSE(plug->editor->dynamicsPanels[0].knobs[0]->greyed);
            break;
        }
    }
}

// Both switching on (1) and switching off (0) reset the chosen tracker to gain 0, envelope 0, peak
// level -100 dB and target gain 1; the other tracker keeps the dirty values it was given.
TEST(ParameterHandler, AutomaticGainSwitchResetsItsTrackerEitherWay)
{
    PlugPtr plug = MakePreparedPlug(48000.0);
    auto dirty = [](AutoGainDetector& t) {
        t.gain = 0.7;
        t.envelope = 0.3;
        t.maxLevelDb = -12.0;
        t.targetGain = 2.0;
    };
    for (double value : {1.0, 0.0}) {
        dirty(plug->autoInputTracker);
        dirty(plug->autoOutputTracker);
        SetValue(*plug, ParamIndex::AutoInputGain, value);
        EXPECT_EQ(plug->autoInputTracker.gain, 0.0);
        EXPECT_EQ(plug->autoInputTracker.envelope, 0.0);
        EXPECT_EQ(plug->autoInputTracker.maxLevelDb, -100.0);
        EXPECT_EQ(plug->autoInputTracker.targetGain, 1.0);
        EXPECT_EQ(plug->autoOutputTracker.gain, 0.7) << "the output tracker is untouched";
        EXPECT_EQ(plug->autoOutputTracker.maxLevelDb, -12.0);
    }
    // The output switch resets only the output tracker, and the input tracker keeps its reset
    // state from the loop above.
    SetValue(*plug, ParamIndex::AutoOutputGain, 1.0);
    EXPECT_EQ(plug->autoOutputTracker.maxLevelDb, -100.0);
    EXPECT_EQ(plug->autoInputTracker.gain, 0.0);
}

// The indices without an action of their own change nothing but the equaliser targets, which
// every call hands over again.
TEST(ParameterHandler, EveryCallEndsWithTheEqualiserMapping)
{
    PlugPtr plug = MakePlug();
    SetValue(*plug, ParamIndex::HiPassFreq, 120.0);
    SetValue(*plug, ParamIndex::InputGain, -3.0);
    const double hpFreq = plug->equaliser.target.hpFreq;
    const double inputGain = plug->inputGainLinear;
    const double threshold = plug->vcaCompressors[0].threshold;

    // These are indices with no action of their own, plus -1 and 44, which fall outside the 44
    // parameters numbered 0..43; each of them must still run the equaliser mapping without
    // touching anything else.
    const int noAction[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 24, 25, 32, 33, 39, 43, 44, -1};
    for (int idx : noAction) {
        // The -1 is a sentinel that only a fresh pass of the mapping can overwrite with the value
        // that the earlier high-pass setting produced.
        plug->equaliser.target.hpFreq = -1.0;
        {
            IPlugBase::ScopedLock lock(plug->Mutex());
            plug->ApplyParameterChange(idx);
        }
        EXPECT_EQ(plug->equaliser.target.hpFreq, hpFreq) << idx;
        EXPECT_EQ(plug->inputGainLinear, inputGain) << idx;
        EXPECT_EQ(plug->vcaCompressors[0].threshold, threshold) << idx;
        // The chain stays at the default routing's order, with the first dynamics slot in position
        // 0.
        EXPECT_EQ(plug->chainSlots[0], 1) << idx;
    }
}

} // namespace
