// A plug-in on the framework base for the editor's tests and snapshots: the 44 parameters as
// the real plug-in defines them, and a parameter-change handler that does only what the real
// one does to the editor (grey-out of switched-off modules, the "OPTO" knob lock, routing).
// It logs every index it is asked to apply.
#pragma once

#include "core/ParamIndex.h"
#include "editor/DynamicsPanel.h"
#include "editor/EditorLayout.h"
#include "editor/EqPanel.h"
#include "editor/txKnob.h"
#include "platform/graphics/IGraphics.h"
#include "platform/iplug/IPlugBase.h"

#include <memory>
#include <vector>

// The constructor defines the parameters, builds the editor and runs the handler once for every
// index. It then clears the log, so applied records only the changes a test triggers afterwards.
class EditorTestPlug : public IPlugBase {
public:
    EditorTestPlug() : IPlugBase(MakeIdentity(), IPlugInstanceInfo {})
    {
        // The parameters must exist before the editor is built and before the handler below calls
        // GetParam.
        DefineParameters();
        auto* graphics = new IGraphics(this, 1024, 570);
        editor = std::make_unique<EditorLayout>(this, graphics);
        AttachGraphics(graphics);
        // Running the handler for each index brings the grey-outs, the OPTO lock and the routing
        // in line with the parameter defaults.
        for (int i = 0; i < ParamIndex::Count; ++i)
            ApplyParameterChange(i);
        applied.clear();
    }

    // Casts whatever Graphics() returns; it is the IGraphics attached in the constructor.
    IGraphics& Gfx() { return *static_cast<IGraphics*>(Graphics()); }

    void ApplyParameterChange(int paramIdx) override
    {
        using namespace ParamIndex;
        // The index is logged before the null check, so an index without a parameter still shows
        // up in applied.
        applied.push_back(paramIdx);
        const IParam* param = GetParam(paramIdx);
        if (!param)
            return;
        switch (paramIdx) {
        case EqOn:
            // The panel greys only when the value is exactly 0.
            editor->eqPanel.SetGreyed(param->Value() == 0.0);
            break;
        case Dyn1On:
        case Dyn2On:
            // The comparison yields 1 for the second slot and 0 for the first, which indexes the
            // two dynamics panels.
            editor->dynamicsPanels[paramIdx == Dyn2On].SetGreyed(param->Value() == 0.0);
            break;
        case Dyn1Type:
        case Dyn2Type: {
            DynamicsPanel& panel = editor->dynamicsPanels[paramIdx == Dyn2Type];
            const int type = param->Int();
            // A type outside 0 to 3 leaves the panel untouched. DefineParameters gives the list
            // exactly those four entries, with 2 shown as OPTO.
            if (type < 0 || type > 3)
                break;
            const bool opto = type == static_cast<int>(DynamicsType::Opto);
            for (int k : {DynamicsPanel::kAttack, DynamicsPanel::kRelease, DynamicsPanel::kRatio})
                panel.knobs[k]->SetGreyedFlag(opto);
            panel.optoLock = opto;
            break;
        }
        case Routing:
            // The list index, 0 to 5, is passed as is. Its order matches the texts defined for
            // Routing.
            editor->ApplyRouting(param->Int());
            break;
        default:
            break;
        }
    }

    std::unique_ptr<EditorLayout> editor;
    std::vector<int> applied;

private:
    static PlugIdentity MakeIdentity()
    {
        PlugIdentity id;
        // paramCount must equal ParamIndex::Count so that GetParam finds every index that
        // DefineParameters and the constructor loop touch.
        id.paramCount = ParamIndex::Count;
        id.channelIOList = "1-1 2-2";
        id.effectName = "Tarvix Duskline";
        id.makerName = "Tarvix";
        id.version = 0x30103;
        return id;
    }

    void DefineParameters()
    {
        using namespace ParamIndex;
        // Every real parameter gets a step of 0.1 and an empty group. The shape defaults to 1.
        auto real = [this](int i, const char* name, double def, double lo, double hi, const char* unit,
                           double shape = 1.0) { GetParam(i)->DefineReal(name, def, lo, hi, 0.1, unit, "", shape); };
        // Every integer parameter is given "Hz" as its unit and a shape of 2, which fits the five
        // frequencies defined with it.
        auto integer = [this](int i, const char* name, int def, int lo, int hi) {
            GetParam(i)->DefineInteger(name, def, lo, hi, "Hz");
            GetParam(i)->SetShape(2.0);
        };
        real(HiPassFreq, "Hi Pass Freq.", 20, 20, 200, "Hz", 2.0);
        integer(LowPassFreq, "Low Pass Freq.", 20000, 2000, 20000);
        integer(HiShelfFreq, "Hi Shelf Freq.", 1500, 1500, 15000);
        real(HiShelfGain, "Hi Shelf Gain", 0, -15, 15, "dB");
        real(LowShelfFreq, "Low Shelf Freq.", 30, 30, 200, "Hz", 2.0);
        real(LowShelfGain, "Low Shelf Gain", 0, -15, 15, "dB");
        integer(LowMidFreq, "Low Mid Freq.", 400, 100, 10000);
        real(LowMidGain, "Low Mid Gain", 0, -15, 15, "dB");
        real(LowMidQ, "Low Mid Q", 0.5, 0.5, 5, "");
        integer(HiMidFreq, "Hi Mid Freq.", 2000, 100, 10000);
        real(HiMidGain, "Hi Mid Gain", 0, -15, 15, "dB");
        real(HiMidQ, "Hi Mid Q", 0.5, 0.5, 5, "");
        integer(FilterFreq, "Filter Freq.", 8000, 100, 10000);
        real(FilterGain, "Filter Gain", 0, -15, 15, "dB");
        real(FilterQ, "Filter Q", 0.5, 0.5, 5, "");
        GetParam(EqOn)->DefineOnOff("Eq On/Off", true);
        real(EqInputGain, "Eq Input Gain", 0, -40, 15, "dB");
        real(EqOutputGain, "Eq Output Gain", 0, -40, 15, "dB");
        const char* names[2][8] = {
            {"Dyn. 1 Thresh.", "Dyn. 1 Attack", "Dyn. 1 Release", "Dyn. 1 Ratio", "Dyn. 1 On/Off", "Dyn. 1 Type",
             "Dyn1 Input Gain", "Dyn1 Output Gain"},
            {"Dyn. 2 Thresh.", "Dyn. 2 Attack", "Dyn. 2 Release", "Dyn. 2 Ratio", "Dyn. 2 On/Off", "Dyn. 2 Type",
             "Dyn2 Input Gain", "Dyn2 Output Gain"}};
        // The second slot's indices are the first slot's plus kDynSlotStride. For example, the
        // Dyn. 2 threshold sits at kDynSlotStride + Dyn1Threshold, so both slots must share one
        // layout.
        for (int slot = 0; slot < 2; ++slot) {
            const int base = slot * kDynSlotStride;
            const char* const* n = names[slot];
            real(base + Dyn1Threshold, n[0], 0, -60, 0, "dB", 2.0);
            real(base + Dyn1Attack, n[1], 1, 1, 30, "ms", 1.0);
            real(base + Dyn1Release, n[2], 100, 100, 4000, "ms", 1.0);
            real(base + Dyn1Ratio, n[3], 1, 1, 20, "", 2.0);
            GetParam(base + Dyn1On)->DefineOnOff(n[4], true);
            IParam* type = GetParam(base + Dyn1Type);
            type->DefineList(n[5], 0, 4);
            const char* typeTexts[] = {"VCA", "FET", "OPTO", "Expander"};
            // The type list gets one display text per entry, 0 to 3, in the order that
            // ApplyParameterChange's OPTO check relies on.
            for (int t = 0; t < 4; ++t)
                type->SetDisplayText(t, typeTexts[t]);
            real(base + Dyn1InputGain, n[6], 0, -40, 15, "dB");
            real(base + Dyn1OutputGain, n[7], 0, -40, 15, "dB");
        }
        IParam* routing = GetParam(Routing);
        // Six routings, each text naming the order in which the three modules run.
        routing->DefineList("Routing", 0, 6);
        const char* orders[] = {"Dyn1 -> Eq -> Dyn2", "Dyn2 -> Eq -> Dyn1", "Eq -> Dyn1 -> Dyn2",
                                "Eq -> Dyn2 -> Dyn1", "Dyn1 -> Dyn2 -> Eq", "Dyn2 -> Dyn1 -> Eq"};
        for (int k = 0; k < 6; ++k)
            routing->SetDisplayText(k, orders[k]);
        real(InputGain, "Input Gain", 0, -60, 30, "dB");
        real(OutputGain, "Output Gain", 0, -60, 30, "dB");
        GetParam(AnalogueSaturation)->DefineOnOff("Analogue Sat. On/Off", true);
        GetParam(AnalogueHiss)->DefineOnOff("Analogue Hiss On/Off", true);
        GetParam(ReversePhase)->DefineOnOff("Rev. Phase", false);
        GetParam(Oversampling)->DefineOnOff("Oversampling", false);
        GetParam(AutoInputGain)->DefineOnOff("Auto input Gain", false);
        GetParam(AutoOutputGain)->DefineOnOff("Auto output Gain", false);
        GetParam(Bypass)->DefineOnOff("Bypass", false);
    }
};
