// How loud a second-order section rings out from its direct-form-II history alone (its
// zero-input response), and the guard that keeps a redesign from making that ringing louder.
//
// A direct-form-II history holds the input filtered by the poles alone. Under the coefficients
// it was built with, the zeros cancel most of it; a boosted narrow band holds a history many
// times its output. When the coefficients jump, the zeros no longer cancel it and it comes out.
#pragma once

#include "platform/filters/Biquad.h"
#include "platform/filters/DirectForms.h"

namespace Dsp {

// Squared amplitude of the zero-input response of a section with coefficients c from history
// h: the response's energy (sum of its squared samples) times 1 - rho^2, rho being the largest
// pole radius, which for a decaying oscillation or exponential is its squared starting
// amplitude (within a factor of two). Infinite for a section that is not stable.
double ringingPower(const BiquadCoefficients& c, const DirectFormII::History& h);

// Scales h down to the larger of floor and maxGrowth times the ringing it gives under before
// (amplitudes) where, under the coefficients after, it would ring louder than both; otherwise
// leaves it alone. Unstable coefficients after clear it; unstable ones before allow anything.
void limitRingingGrowth(const BiquadCoefficients& before, const BiquadCoefficients& after,
    DirectFormII::History& h, double maxGrowth, double floor);

} // namespace Dsp
