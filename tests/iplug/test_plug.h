// A small plug-in on the framework base for the framework's own tests: four parameters and a
// log of the parameter changes it was asked to apply.
#pragma once

#include "platform/iplug/IPlugBase.h"

#include <vector>

class TestPlug : public IPlugBase {
public:
    static PlugIdentity MakeIdentity()
    {
        PlugIdentity id;
        id.paramCount = 4;
        id.channelIOList = "1-1 2-2";
        id.effectName = "Test Plug";
        id.makerName = "Tester";
        id.version = 0x10000;
        return id;
    }

    TestPlug() : IPlugBase(MakeIdentity(), IPlugInstanceInfo {})
    {
        GetParam(0)->DefineReal("Freq", 20, 20, 200, 0.1, "Hz", "", 2);
        GetParam(1)->DefineOnOff("On", true);
        GetParam(2)->DefineList("Mode", 0, 4);
        GetParam(3)->DefineReal("Gain", 0, -60, 30, 0.1, "dB");
    }

    void ApplyParameterChange(int paramIdx) override { applied.push_back(paramIdx); }
    void PrepareForSampleRate() override { prepared.push_back(SampleRate()); }
    void Reset() override { resetAfterPrepares.push_back(static_cast<int>(prepared.size())); }

    std::vector<int> applied;
    std::vector<double> prepared;
    // For each Reset, how many set-ups had run by then.
    std::vector<int> resetAfterPrepares;
};
