// Every processing module on its own, over the block schedule of golden_support.h: a hash of
// every output sample (and, where the module reports one, its gain after each block) must stay
// the same bit for bit whatever is done to the modules' inner loops.
#include "golden_platform_hashes.h"
#include "golden_support.h"

#include "dsp/AutoGainDetector.h"
#include "dsp/Expander.h"
#include "dsp/VCACompressor.h"
#include "dsp/VintageFETCompressor.h"
#include "dsp/VintageOptoCompressor.h"
#include "dsp/analog_eq.h"
#include "dsp/analogue_block.h"
#include "dsp/saturator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <type_traits>

namespace {

using golden::Hash;

// Runs the schedule through process(buffer, frames) and hashes the output of every block,
// plus whatever after(hash) adds after each block.
uint64_t RunSchedule(const std::function<void(double*, int)>& process,
    const std::function<void(Hash&)>& after = nullptr,
    const std::vector<golden::Block>& schedule = golden::Schedule())
{
    // StereoSignal keeps its state across blocks, so each block continues the signal of the
    // previous one.
    golden::StereoSignal signal;
    Hash hash;
    for (const golden::Block& block : schedule) {
        // Frames are interleaved left and right, 2 × block.frames values in total, and process
        // works on them in place.
        std::vector<double> frames = signal.Next(block);
        process(frames.data(), block.frames);
        // The hash is taken after processing, so it covers the module's output over both channels.
        hash.Add(frames.data(), 2 * block.frames);
        // after defaults to null for modules that report nothing beyond their output.
        if (after)
            after(hash);
    }
    return hash.Value();
}

// SetStereo is called before every block. With stereo false the buffer still holds two interleaved
// channels, and all of them are hashed.
uint64_t AnalogueStage(int rate, int character, bool bump, bool stereo, bool hiss,
    const std::vector<golden::Block>& schedule = golden::Schedule())
{
    auto stage = std::make_unique<analogue_block>();
    stage->Setup(rate, bump, character);
    stage->SetHiss(hiss);
    return RunSchedule(
        [&](double* b, int n) {
            stage->SetStereo(stereo);
            stage->Process(b, n);
        },
        nullptr, schedule);
}

uint64_t Saturator(double drive)
{
    auto sat = std::make_unique<saturator>();
    sat->Setup(drive);
    return RunSchedule([&](double* b, int n) { sat->Process(b, n); });
}

// Every band of the equaliser on; the high shelf boosts (pulling the low-pass down) or cuts.
// Half way through the bands' targets move, so the smoothers glide and the bands redesign.
uint64_t Equaliser(bool shelfBoost, bool saturation)
{
    // The equaliser is set up through its fields rather than parameters. Frequencies are fractions
    // of the rate, for example 80 / 48000 ≈ 0.00167 for the high-pass.
    auto eq = std::make_unique<analog_eq>();
    const int rate = 48000;
    const float r = static_cast<float>(rate);
    eq->sampleRate = rate;
    eq->analogue.Setup(rate, false, AnalogueCharacter::Light);
    eq->saturationOn = saturation;
    eq->SetStereo(true);
    eq->bandOn.highPass = true;
    eq->target.hpFreq = 80.0f / r;
    eq->bandOn.lowPass = true;
    eq->target.lpFreqHz = 12000;
    // The low-pass is given in hertz and as a fraction of the rate, with lpFreq and lpFreqParam
    // both set to the same fraction.
    eq->target.lpFreq = eq->target.lpFreqParam = 12000.0f / r;
    eq->target.highShelfFreq = 3000.0f / r;
    eq->target.highShelfGain = shelfBoost ? 4.0 : -4.0;
    eq->target.lowShelfFreq = 120.0f / r;
    eq->target.lowShelfGain = 3.0;
    eq->SetLowMidBand(400.0f, -3.0f, 1.0f);
    eq->SetHighMidBand(2500.0f, 2.0f, 1.5f);
    eq->SetFilterBand(8000.0f, 4.0f, 0.7f);
    int blockIndex = 0;
    return RunSchedule([&](double* b, int n) {
        // Because of the post-increment, the targets move just before the seventh block, the one
        // with index 6, is processed, and they stay there for the rest of the schedule.
        if (blockIndex++ == 6) {
            eq->target.hpFreq = 150.0f / r;
            // The shelf goes from +4 to +9 when boosting and from -4 to 0 when cutting.
            eq->target.highShelfGain = shelfBoost ? 9.0 : 0.0;
            eq->SetLowMidBand(700.0f, 6.0f, 3.0f);
            eq->SetFilterBand(5000.0f, -8.0f, 2.0f);
        }
        eq->Process(b, n);
    });
}

// The expander's gain is hashed after each block along with its output.
uint64_t ExpanderCase()
{
    Expander expander;
    expander.threshold = 0.2;
    expander.ratio = 4.0;
    expander.SetSampleRate(48000);
    return RunSchedule(
        [&](double* b, int n) { expander.Process(b, n); }, [&](Hash& h) { h.Add(expander.gain); });
}

// The mono sum of each block goes to the tracker; its returned gain is hashed.
uint64_t AutoGain(double mode)
{
    // mode is a plain double. The peak case passes 0.0 and the other two pass the detector's named
    // constants.
    AutoGainDetector tracker;
    tracker.targetDb = -18.0;
    tracker.mode = mode;
    tracker.maxLevelDb = -60.0;
    tracker.SetSampleRate(48000);
    tracker.gateDb = -60.0;
    double measured = 0.0;
    return RunSchedule(
        [&](double* b, int n) {
            // The tracker measures the mean of the two channels; for example, L 0.4 and R 0.2 give
            // 0.3. Only the value returned for the whole block is kept and hashed afterwards.
            std::vector<double> mono(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                mono[i] = (b[2 * i] + b[2 * i + 1]) * 0.5;
            // The block's audio is left unchanged, so the hash of the frames covers the input
            // signal only.
            measured = tracker.Measure(n, mono.data());
        },
        [&](Hash& h) { h.Add(measured); });
}

// Settings under which the schedule's loud blocks are compressed by several dB.
void Configure(VCACompressor& c)
{
    // The attack and release are set through setters, while the threshold and ratio are fields
    // written directly.
    c.threshold = 0.1;
    c.ratio = 4.0;
    c.SetAttack(0.2f);
    c.SetRelease(0.2f);
}
void Configure(VintageFETCompressor& c)
{
    c.drive = 0.02;
    c.ratioNorm = 1.0;
    c.SetAttack(0.2f);
    c.SetRelease(0.2f);
}
// The opto case sets only the drive and leaves everything else at its constructed values.
void Configure(VintageOptoCompressor& c)
{
    c.drive = 0.005;
}

// The right-channel offset is drawn from rand at construction; a fixed value replaces it so
// the case does not depend on the generator's state.
template <class C>
uint64_t Compressor(bool oversampled, bool saturation, bool stereo, double rightOffset,
    const std::vector<golden::Block>& schedule = golden::Schedule())
{
    // Seeding before construction keeps any other rand draws made in the constructor the same from
    // case to case.
    std::srand(1);
    auto c = std::make_unique<C>();
    Configure(*c);
    c->saturationOn = saturation;
    c->SetOversampling(oversampled);
    // VCACompressor is given an integer rate and the others a double; if constexpr keeps each call
    // in the form written for its type.
    if constexpr (std::is_same_v<C, VCACompressor>)
        c->SetSampleRate(48000);
    else
        c->SetSampleRate(48000.0);
    // The offset is written after the sample rate and oversampling are set, so neither setter runs
    // after it.
    c->rightGainOffset = rightOffset;
    return RunSchedule(
        [&](double* b, int n) {
            // SetStereo is called before every block, and the "mono flag" case passes false over
            // the same two-channel buffer.
            c->SetStereo(stereo);
            c->Process(b, n);
        },
        [&](Hash& h) { h.Add(c->minGain); }, schedule);
}

// Each run is a std::function, so a module is only built and rendered when the loop calls it.
struct Case {
    const char* name;
    std::function<uint64_t()> run;
    uint64_t expected;
};

TEST(GoldenModules, OutputsStayBitIdentical)
{
    // The names are also the keys ExpectedHash uses for this platform's hashes.
    const Case cases[] = {
        { "analogue light 48k stereo",
            [] { return AnalogueStage(48000, AnalogueCharacter::Light, false, true, true); },
            0x3A1CCF7C0296B881ull },
        { "analogue fet 48k bump stereo",
            [] { return AnalogueStage(48000, AnalogueCharacter::Fet, true, true, true); },
            0xCED83D7D9770A640ull },
        { "analogue opto 44.1k bump mono no hiss",
            [] { return AnalogueStage(44100, AnalogueCharacter::Opto, true, false, false); },
            0x442185E1F370282Cull },
        { "analogue light 44.1k bump no hiss",
            [] { return AnalogueStage(44100, AnalogueCharacter::Light, true, true, false); },
            0x9EA507197815C4EBull },
        { "analogue light 48k, long silence",
            [] {
                return AnalogueStage(
                    48000, AnalogueCharacter::Light, false, true, true, golden::LongSilence());
            },
            0x656710125870BBBBull },
        { "saturator drive 0.5", [] { return Saturator(0.5); }, 0x586D45E24CEF3DF3ull },
        { "saturator drive 0.005", [] { return Saturator(0.005); }, 0xE566EFC75449C71Dull },
        { "equaliser shelf cut", [] { return Equaliser(false, false); }, 0xCEF8BA29D711724Full },
        { "equaliser shelf boost saturation", [] { return Equaliser(true, true); }, 0xD31FB6CDC9A40B41ull },
        { "expander", [] { return ExpanderCase(); }, 0x17E4C7C160FF8E80ull },
        { "auto gain envelope", [] { return AutoGain(AutoGainDetector::kModeEnvelope); },
            0x07EB3FE5B838B455ull },
        { "auto gain rms", [] { return AutoGain(AutoGainDetector::kModeRms); }, 0xA45628D7C78EA6D5ull },
        { "auto gain peak", [] { return AutoGain(0.0); }, 0x439B3CE487334574ull },
        { "vca", [] { return Compressor<VCACompressor>(false, false, true, 0.0075); },
            0x99477256CBB0FB54ull },
        { "vca saturation", [] { return Compressor<VCACompressor>(false, true, true, 0.0075); },
            0x1C277B5A06FC2EB1ull },
        { "vca oversampled", [] { return Compressor<VCACompressor>(true, false, true, 0.0075); },
            0x9C22EBFE05870B15ull },
        { "vca oversampled saturation", [] { return Compressor<VCACompressor>(true, true, true, -0.003); },
            0xFCAEFCB66D890349ull },
        { "vca saturation mono flag", [] { return Compressor<VCACompressor>(false, true, false, 0.0075); },
            0xBAC74A98106C42ACull },
        { "fet", [] { return Compressor<VintageFETCompressor>(false, false, true, 0.006); },
            0x514A9C8B9E98BE10ull },
        { "fet saturation", [] { return Compressor<VintageFETCompressor>(false, true, true, 0.006); },
            0x81ED7E1CEA25F85Dull },
        { "fet oversampled", [] { return Compressor<VintageFETCompressor>(true, false, true, 0.006); },
            0xFF06A2E6E801948Dull },
        { "fet oversampled saturation",
            [] { return Compressor<VintageFETCompressor>(true, true, true, -0.0042); },
            0x91FCB0FCC25E86B1ull },
        { "fet saturation, very long silence",
            [] {
                return Compressor<VintageFETCompressor>(false, true, true, 0.006, golden::VeryLongSilence());
            },
            0xDD4132A23ADCB355ull },
        { "opto", [] { return Compressor<VintageOptoCompressor>(false, false, true, 0.009); },
            0x4336DF19D58D24DDull },
        { "opto saturation", [] { return Compressor<VintageOptoCompressor>(false, true, true, 0.009); },
            0xCE7B7C29D7A64E4Aull },
        { "opto oversampled", [] { return Compressor<VintageOptoCompressor>(true, false, true, 0.009); },
            0x176D87B6A706B4E9ull },
        { "opto oversampled saturation",
            [] { return Compressor<VintageOptoCompressor>(true, true, true, -0.0011); },
            0x4007FEAE7AEC01FDull },
    };
    // Each case runs independently: every run builds a fresh module and a fresh signal.
    for (const Case& c : cases)
        EXPECT_EQ(golden::Hex(c.run()), golden::Hex(golden::ExpectedHash(c.name, c.expected))) << c.name;
}

} // namespace
