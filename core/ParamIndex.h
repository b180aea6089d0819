// The plug-in's shared enumerations: parameter indices (also the order of the saved state),
// dynamics types, routing orders and what a chain position runs.
#pragma once

namespace ParamIndex {
enum : int {
    HiPassFreq = 0,
    LowPassFreq,
    HiShelfFreq,
    HiShelfGain,
    LowShelfFreq,
    LowShelfGain,
    LowMidFreq,
    LowMidGain,
    LowMidQ,
    HiMidFreq,
    HiMidGain,
    HiMidQ,
    FilterFreq,
    FilterGain,
    FilterQ,
    EqOn,
    EqInputGain,
    EqOutputGain,
    Dyn1Threshold,
    Dyn1Attack,
    Dyn1Release,
    Dyn1Ratio,
    Dyn1On,
    Dyn1Type,
    Dyn1InputGain,
    Dyn1OutputGain,
    Dyn2Threshold,
    Dyn2Attack,
    Dyn2Release,
    Dyn2Ratio,
    Dyn2On,
    Dyn2Type,
    Dyn2InputGain,
    Dyn2OutputGain,
    Routing,
    InputGain,
    OutputGain,
    AnalogueSaturation,
    AnalogueHiss,
    ReversePhase,
    Oversampling,
    AutoInputGain,
    AutoOutputGain,
    Bypass,
    Count
};
// The second dynamics slot's indices are the first slot's plus this.
constexpr int kDynSlotStride = Dyn2Threshold - Dyn1Threshold;
static_assert(Count == 44 && kDynSlotStride == 8);
} // namespace ParamIndex

// Value of "Dyn. 1 Type" and "Dyn. 2 Type", read by truncation.
enum class DynamicsType : int { Vca = 0, Fet = 1, Opto = 2, Expander = 3 };

// Value of "Routing", read by truncation: the chain order and the panel order.
enum class RoutingOrder : int {
    Dyn1EqDyn2 = 0,
    Dyn2EqDyn1 = 1,
    EqDyn1Dyn2 = 2,
    EqDyn2Dyn1 = 3,
    Dyn1Dyn2Eq = 4,
    Dyn2Dyn1Eq = 5,
};

// What one chain position runs.
enum class ChainModule : int { Eq = 0, Dynamics1 = 1, Dynamics2 = 2 };
