// The design layer: turns a filter description into second-order sections. Pure functions,
// no allocation, so a module may redesign on the audio thread. The cascade classes call them;
// processing never does.
#pragma once

#include "platform/filters/Biquad.h"

namespace Dsp::design {

// Highest order the pole/zero designs accept.
constexpr int kMaxOrder = 16;

// Every design keeps its normalised frequency (f / fs) inside (0, kMaxNormalizedFrequency]:
// at or above half the rate the bilinear map has no solution and the filter would blow up.
// Zero, negative and NaN frequencies become kMinNormalizedFrequency.
constexpr double kMaxNormalizedFrequency = 0.49;
constexpr double kMinNormalizedFrequency = 1e-9;
double clampNormalizedFrequency(double normalizedFreq);

// cutoffHz / sampleRate, clamped as above.
double normalizedFrequency(double freqHz, double sampleRate);

// Pole/zero designs: analogue prototype, bilinear transform prewarped at normalizedFreq, grouped
// into (order + 1) / 2 sections (the first-order section of an odd order is a biquad with
// b2 = a2 = 0). order is clamped to 1..kMaxOrder; stages must hold (order + 1) / 2 entries.
// Each returns the number of sections written.

// Gain 1 at DC, -3.01 dB at the cutoff.
int butterworthLowPass(int order, double normalizedFreq, BiquadCoefficients* stages);
// Gain +1 at half the rate (no polarity inversion), -3.01 dB at the cutoff.
int butterworthHighPass(int order, double normalizedFreq, BiquadCoefficients* stages);
// Pass band ripples between -rippleDb and 0 dB up to the cutoff (-rippleDb there); gain at DC
// is -rippleDb for even orders and 0 dB for odd ones. rippleDb > 0.
int chebyshevILowPass(int order, double normalizedFreq, double rippleDb, BiquadCoefficients* stages);
// Gain 1 at DC; from the stop-band edge up to half the rate at least stopBandDb down.
// stopBandDb > 0.
int chebyshevIILowPass(int order, double normalizedStopEdge, double stopBandDb, BiquadCoefficients* stages);

// RBJ audio-EQ-cookbook biquads with the library sin, cos and sqrt.
BiquadCoefficients rbjPeak(double normalizedFreq, double gainDb, double q);
BiquadCoefficients rbjLowShelf(double normalizedFreq, double gainDb, double shelfSlope);
BiquadCoefficients rbjHighShelf(double normalizedFreq, double gainDb, double shelfSlope);

// The same peaking and high-shelf formulas with the sine and cosine of the centre angle from a
// parabolic approximation (and, for the shelf, both square roots from a bit-pattern estimate);
// cheaper to redesign, and their coefficients differ slightly from the exact ones.
BiquadCoefficients fastPeak(double normalizedFreq, double gainDb, double q);
BiquadCoefficients fastHighShelf(double normalizedFreq, double gainDb, double shelfSlope);

} // namespace Dsp::design
