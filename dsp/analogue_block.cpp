#include "dsp/analogue_block.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

using namespace analogue_frame;

namespace {
constexpr float kDcCornerHz = 10.0f;
constexpr double kE = 2.718281828459045;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kBumpHz = 75.0;
constexpr double kBumpGainDb = 0.8;
constexpr double kBumpQ = 0.7;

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

// Runs every step of analogue_block::Process over the block in two passes per piece: up to the
// saturator's band limit, then from its polynomial on. Each pass keeps its filters' histories in
// registers; the split keeps the work of one frame short enough for the processor to overlap
// many frames.
template <bool kCrosstalkOn, bool kBumpOn, bool kHissOn>
void ProcessFrames(analogue_block& block, double* buffer, int nFrames)
{
    constexpr int kPieceFrames = 128;
    const __m128d offset = _mm_set1_pd(kAntiDenormal);
    Dsp::StereoStepper<1, Dsp::DirectFormII> bump(block.bump);
    saturator::Stepper harmonics(block.saturator);
    DcBlocker::Stepper dc(block.dcBlocker);
    const double hissScale = block.noiseScale * kHissLevel;
    uint32_t a = block.noiseA, b = block.noiseB;
    alignas(16) double bandLimited[2 * kPieceFrames];

    for (int start = 0; start < nFrames; start += kPieceFrames) {
        double* piece = buffer + 2 * start;
        const int frames = nFrames - start < kPieceFrames ? nFrames - start : kPieceFrames;
        for (int i = 0; i < frames; ++i) {
            __m128d v = _mm_add_pd(_mm_loadu_pd(piece + 2 * i), offset);
            if constexpr (kCrosstalkOn)
                v = CrosstalkFrame(v);
            if constexpr (kBumpOn)
                v = bump.tick(v);
            _mm_storeu_pd(piece + 2 * i, v);
            _mm_store_pd(bandLimited + 2 * i, harmonics.bandLimit(v));
        }
        for (int i = 0; i < frames; ++i) {
            const __m128d s
                = harmonics.addHarmonics(_mm_loadu_pd(piece + 2 * i), _mm_load_pd(bandLimited + 2 * i));
            __m128d v = dc.tick(ClipFrame(s));
            if constexpr (kHissOn)
                v = AddHiss(v, NextHiss(a, b, hissScale), dc.resting());
            _mm_storeu_pd(piece + 2 * i, v);
        }
    }

    if constexpr (kBumpOn)
        bump.store();
    harmonics.store();
    dc.store();
    block.noiseA = a;
    block.noiseB = b;
}

} // namespace

void DcBlocker::Process(double* buffer, int nFrames)
{
    Stepper dc(*this);
    for (int i = 0; i < nFrames; ++i)
        _mm_storeu_pd(buffer + 2 * i, dc.tick(_mm_loadu_pd(buffer + 2 * i)));
    dc.store();
}

void analogue_block::Crosstalk(double* buffer, int nFrames)
{
    for (int i = 0; i < nFrames; ++i)
        _mm_storeu_pd(buffer + 2 * i, CrosstalkFrame(_mm_loadu_pd(buffer + 2 * i)));
}

void analogue_block::Clip(double* buffer, int nFrames)
{
    for (int i = 0; i < nFrames; ++i)
        _mm_storeu_pd(buffer + 2 * i, ClipFrame(_mm_loadu_pd(buffer + 2 * i)));
}

void analogue_block::Reset()
{
    dcBlocker.x1[0] = dcBlocker.x1[1] = 0.0;
    dcBlocker.y1[0] = dcBlocker.y1[1] = 0.0;
    bump.reset();
    saturator.Reset();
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
    // The switches are fixed for the block: one loop per combination keeps the tests out of it.
    using Kernel = void (*)(analogue_block&, double*, int);
    static constexpr Kernel kKernels[2][2][2] = {
        { { ProcessFrames<false, false, false>, ProcessFrames<false, false, true> },
            { ProcessFrames<false, true, false>, ProcessFrames<false, true, true> } },
        { { ProcessFrames<true, false, false>, ProcessFrames<true, false, true> },
            { ProcessFrames<true, true, false>, ProcessFrames<true, true, true> } },
    };
    kKernels[crosstalk][bump75][hiss](*this, buffer, nFrames);
}
