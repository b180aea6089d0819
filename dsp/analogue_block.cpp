#include "dsp/analogue_block.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {
constexpr double kAntiDenormal = 1e-24;
constexpr double kCrosstalk = 5.62341e-5; // -85 dB
constexpr float kDcCornerHz = 10.0f;
constexpr double kE = 2.718281828459045;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kBumpHz = 75.0;
constexpr double kBumpGainDb = 0.8;
constexpr double kBumpQ = 0.7;
constexpr double kHissLevel = 1e-7; // -140 dBFS peak

// The saturator drive of a character; none for a value outside the three.
std::optional<double> DriveOf(int character)
{
    switch (character) {
    case AnalogueCharacter::Light: return 0.005;
    case AnalogueCharacter::Fet: return 0.5;
    case AnalogueCharacter::Opto: return 0.5;
    default: return std::nullopt;
    }
}
} // namespace

void DcBlocker::Process(double* buffer, int nFrames)
{
    double x1L = x1[0], x1R = x1[1], y1L = y1[0], y1R = y1[1];
    for (int i = 0; i < nFrames; ++i) {
        const double xL = buffer[2 * i];
        const double yL = (a0 * xL + a1 * x1L) + b1 * y1L;
        x1L = xL;
        y1L = yL;
        buffer[2 * i] = yL;
        const double xR = buffer[2 * i + 1];
        const double yR = (a0 * xR + a1 * x1R) + b1 * y1R;
        x1R = xR;
        y1R = yR;
        buffer[2 * i + 1] = yR;
    }
    x1[0] = x1L;
    x1[1] = x1R;
    y1[0] = y1L;
    y1[1] = y1R;
}

void analogue_block::Crosstalk(double* buffer, int nFrames)
{
    for (int i = 0; i < nFrames; ++i) {
        const double l = buffer[2 * i + 1] * kCrosstalk + buffer[2 * i];
        buffer[2 * i] = l;
        buffer[2 * i + 1] = l * kCrosstalk + buffer[2 * i + 1];
    }
}

void analogue_block::Clip(double* buffer, int nFrames)
{
    for (int i = 0; i < 2 * nFrames; ++i) {
        const double x = buffer[i];
        buffer[i] = x >= 1.0 ? 1.0 : (x <= -1.0 ? -1.0 : x);
    }
}

void analogue_block::Setup(int rate, bool withBump, int character)
{
    crosstalk = false;

    // The draws only advance the shared generator; the compressors' constructors read it.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::rand();
    std::rand();

    sampleRate = rate;

    const double q = static_cast<double>(kDcCornerHz / static_cast<float>(rate));
    const double p = std::pow(kE, -kTwoPi * q);
    dcBlocker.b1 = p;
    dcBlocker.a1 = (p + 1.0) * -0.5;
    dcBlocker.a0 = (p + 1.0) * 0.5;

    if (const std::optional<double> drive = DriveOf(character))
        saturator.Setup(*drive);

    bump75 = withBump;
    if (bump75) {
        bump.setPassThrough();
        bump.setupFast(kBumpHz / rate, kBumpGainDb, kBumpQ);
    }
}

void analogue_block::Process(double* buffer, int nFrames)
{
    if (nFrames <= 0)
        return;

    for (int i = 0; i < 2 * nFrames; ++i)
        buffer[i] += kAntiDenormal;

    if (crosstalk)
        Crosstalk(buffer, nFrames);

    if (bump75)
        bump.process(nFrames, buffer);

    saturator.Process(buffer, nFrames);

    Clip(buffer, nFrames);

    dcBlocker.Process(buffer, nFrames);

    if (hiss) {
        const double scale = noiseScale * kHissLevel;
        uint32_t a = noiseA, b = noiseB;
        for (int i = 0; i < nFrames; ++i) {
            a ^= b;
            const int32_t v = static_cast<int32_t>(b);
            b = a + b;
            const double h = scale * v;
            buffer[2 * i] += h;
            buffer[2 * i + 1] += h;
        }
        noiseA = a;
        noiseB = b;
    }
}
