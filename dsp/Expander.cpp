/*
 * Expands a stereo signal frame by frame. Each frame is first scaled by the gain left from the
 * frame before. The mono magnitude then feeds a 12.12 Hz mean-square smoother, its root drives an
 * attack/release envelope, and the envelope's distance below the threshold sets the next gain.
 */
#include "dsp/Expander.h"

#include <cmath>

namespace {
constexpr float kSmootherHz = 12.12f;
constexpr double kE = 2.718281828459045;
constexpr double kTwoPi = 6.283185307179586;
} // namespace

double Expander::TimeCoefficient(float ms, int rate)
{
    const float x = (ms / 1000.0f) * static_cast<float>(rate);
    return std::exp(-1.0 / static_cast<double>(x));
}

void Expander::SetSampleRate(int rate)
{
    sampleRate = rate;
    attackCoef = TimeCoefficient(attackMs, rate);
    releaseCoef = TimeCoefficient(releaseMs, rate);
    const double q = static_cast<double>(kSmootherHz / static_cast<float>(rate));
    // p = e^(-2π·12.12/rate), so at 44100 Hz it sits just under 1.
    const double p = std::pow(kE, -kTwoPi * q);
    smootherGain = 1.0 - p;
    smootherPole = p;
}

void Expander::Process(double* buffer, int nFrames)
{
    double g = gain, env = envelope, ms = meanSquare;
    for (int i = 0; i < nFrames; ++i) {
        const double l = buffer[2 * i];
        const double r = buffer[2 * i + 1];
        // The gain applied here is the previous frame's, so the gain this frame computes takes
        // effect one frame later.
        buffer[2 * i] = l * g;
        buffer[2 * i + 1] = r * g;

        const double x = std::fabs((r + l) * 0.5);
        ms = x * x * smootherGain + smootherPole * ms;
        const double e = std::sqrt(ms);
        const double c = e > env ? attackCoef : releaseCoef;
        env = (1.0 - c) * e + c * env;
        double below = threshold - env;
        if (below < 0.0)
            below = 0.0;
        // With env at or above the threshold, below = 0 and the gain is 1. At env = 0 it reaches
        // 1/ratio², for example 0.25 with a ratio of 2.
        g = (below / ratio + env) / (ratio * below + env);
    }
    gain = g;
    envelope = env;
    meanSquare = ms;
}
