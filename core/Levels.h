// Decibels of the plug-in's levels: the natural logarithm times the fixed factor the meters
// and the automatic gains use.
#pragma once

#include <cmath>

namespace Levels {
constexpr double kDbPerNeper = 8.685889638065037; // 20 / ln(10)

// dB of a linear level, taken by magnitude; 0 gives minus infinity.
inline double ToDb(double x) { return kDbPerNeper * std::log(std::fabs(x)); }
} // namespace Levels
