// The plug-in's 44 automatable parameters: names, kinds, ranges, defaults, steps, units,
// shapes and display texts, and the attack and release ranges of each dynamics type.
#pragma once

#include "core/ParamIndex.h"

class IPlugBase;

// Index of a dynamics slot's parameter (slot 0 or 1) from the first slot's index.
constexpr int DynamicsParam(int firstSlotIdx, int slot) { return firstSlotIdx + slot * ParamIndex::kDynSlotStride; }

// Defines every parameter record of plug in index order: each definition, then the shape of
// the rows of shape 2, then the display texts of the lists in value order. Not real-time.
void DefineParameters(IPlugBase& plug);

// Attack and release ranges of one dynamics type; default = minimum, unit "ms", shape 1.
struct DynamicsTimeRange {
    double attackMin, attackMax, attackStep;
    double releaseMin, releaseMax, releaseStep;
};

// The ranges of "VCA", "FET" and "Expander"; nullptr for "OPTO" (which keeps the ranges of the
// previous type) and for any value outside the four types.
const DynamicsTimeRange* TimeRangeOfType(int dynamicsType);

// Names of a dynamics slot's attack and release parameters (slot 0 or 1).
const char* AttackParamName(int slot);
const char* ReleaseParamName(int slot);
