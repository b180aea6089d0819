// Nothing stale comes out later: after activation, a change of sample rate, a pause of a module
// or a jump of the equaliser's settings, the output stays within 12 dB of the larger of the
// input's peak and the steady output's peak. Each case drives the bundle as a host would, with
// loud or hostile audio charging the histories first; a fresh instance given the same later
// input supplies the steady output the bound is measured against.
#include "tests/vst3_plugin/BundleHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace bundle_test {
namespace {

const double kBoundFactor = std::pow(10.0, 12.0 / 20.0);

double Db(double level)
{
    return 20.0 * std::log10(level);
}

// A signal by frame index (the same on both channels unless it says otherwise).
using Signal = std::function<double(std::int64_t frame, int channel)>;

Signal Silence()
{
    return [](std::int64_t, int) { return 0.0; };
}
Signal Constant(double value)
{
    return [value](std::int64_t, int) { return value; };
}
Signal Alternating(double value)
{
    return [value](std::int64_t i, int) { return i % 2 ? -value : value; };
}
Signal Sine(double freqHz, double peak, double rate)
{
    return [=](std::int64_t i, int) { return peak * std::sin(2.0 * std::numbers::pi * freqHz * i / rate); };
}
// Uniform noise within +-peak, a different sequence per channel.
Signal Noise(double peak)
{
    return [peak](std::int64_t i, int channel) {
        std::uint32_t x = static_cast<std::uint32_t>(i) * 2u + static_cast<std::uint32_t>(channel) + 1u;
        for (int round = 0; round < 3; ++round)
            x = (x ^ (x >> 15)) * 0x2C1B3C6Du + 0x297A2D39u;
        return peak * (static_cast<double>(x) / 2147483648.0 - 1.0);
    };
}

// What a stretch of audio counts as in the bound: part of the steady state (its input and
// output peaks set the bound), hostile input that only charges histories, or the audio after
// the step that used to burst (held to the bound; the fresh instance replays its input).
enum class Part { Steady, Hostile, After };

// One instance driven through a case; it remembers what the fresh reference needs: the final
// rate and settings and the input after the step.
class Session {
public:
    Session(VstModule& module, bool use64, double rate, int32 maxBlock)
        : plugin_(module.Factory())
        , use64_(use64)
        , rate_(rate)
        , maxBlock_(maxBlock)
    {
        // The analogue stage's saturation and hiss are off in every case.
        Set("Analogue Sat. On/Off", 0.0);
        Set("Analogue Hiss On/Off", 0.0);
        StartProcessing(plugin_, { rate, maxBlock, 2, use64 });
    }

    void Set(const char* title, double plain)
    {
        SetPlain(plugin_, title, plain);
        settings_[title] = plain;
    }

    // The host's own bypass, delivered in an empty block as hosts flush changes.
    void HostBypass(bool on)
    {
        ASSERT_EQ(HostBlock::RunEmpty(
                      plugin_.Processor(), MakeChanges({ { kHostBypassId, on ? 1.0 : 0.0 } }).get()),
            kResultOk);
    }

    // Deactivates, sets up a new rate and block size when given, and activates again.
    void Restart(double rate = 0.0, int32 maxBlock = 0)
    {
        StopProcessing(plugin_);
        if (rate > 0.0) {
            rate_ = rate;
            maxBlock_ = maxBlock;
        }
        ProcessSetup setup { kRealtime, use64_ ? kSample64 : kSample32, maxBlock_, rate_ };
        if (rate > 0.0) {
            ASSERT_EQ(plugin_.Processor()->setupProcessing(setup), kResultOk);
        }
        ASSERT_EQ(plugin_.Component()->setActive(1), kResultOk);
        ASSERT_EQ(plugin_.Processor()->setProcessing(1), kResultOk);
    }

    double Rate() const { return rate_; }

    // Runs frames of the signal in blocks of blockSize (the last one shorter).
    void Run(const Signal& signal, std::int64_t frames, int32 blockSize, Part part)
    {
        if (part == Part::After)
            after_.push_back({ signal, frames, blockSize });
        double outPeak = 0.0;
        const double inPeak = Render(plugin_, use64_, maxBlock_, signal, frames, blockSize, &outPeak);
        if (part == Part::Steady) {
            steadyPeak_ = std::max({ steadyPeak_, inPeak, outPeak });
        } else if (part == Part::After) {
            steadyPeak_ = std::max(steadyPeak_, inPeak);
            afterPeak_ = std::max(afterPeak_, outPeak);
        }
    }

    // The peak a fresh instance puts out, with the final rate and settings, given the input
    // after the step.
    double FreshPeak(VstModule& module) const
    {
        PluginInstance fresh(module.Factory());
        for (const auto& [title, plain] : settings_)
            SetPlain(fresh, title.c_str(), plain);
        StartProcessing(fresh, { rate_, maxBlock_, 2, use64_ });
        double peak = 0.0;
        for (const Stretch& s : after_) {
            double outPeak = 0.0;
            Render(fresh, use64_, maxBlock_, s.signal, s.frames, s.blockSize, &outPeak);
            peak = std::max(peak, outPeak);
        }
        StopProcessing(fresh);
        return peak;
    }

    double SteadyPeak() const { return steadyPeak_; }
    double AfterPeak() const { return afterPeak_; }

private:
    struct Stretch {
        Signal signal;
        std::int64_t frames;
        int32 blockSize;
    };

    // Returns the input's peak; *outPeak gets the output's (a non-finite sample counts as
    // infinitely loud).
    static double Render(PluginInstance& plugin, bool use64, int32 capacity, const Signal& signal,
        std::int64_t frames, int32 blockSize, double* outPeak)
    {
        HostBlock block(2, std::max(capacity, blockSize), use64);
        std::vector<double> samples(static_cast<std::size_t>(blockSize));
        double inPeak = 0.0;
        for (std::int64_t done = 0; done < frames; done += blockSize) {
            const auto n = static_cast<int32>(std::min<std::int64_t>(blockSize, frames - done));
            for (int c = 0; c < 2; ++c) {
                for (int32 i = 0; i < n; ++i) {
                    samples[i] = signal(done + i, c);
                    inPeak = std::max(inPeak, std::fabs(samples[i]));
                }
                block.SetInput(c, samples.data(), n);
            }
            EXPECT_EQ(block.Run(plugin.Processor(), n), kResultOk);
            for (int c = 0; c < 2; ++c) {
                for (int32 i = 0; i < n; ++i) {
                    const double y = std::fabs(block.Output(c, i));
                    *outPeak = std::isfinite(y) ? std::max(*outPeak, y) : HUGE_VAL;
                }
            }
        }
        return inPeak;
    }

    PluginInstance plugin_;
    bool use64_;
    double rate_;
    int32 maxBlock_;
    std::map<std::string, double> settings_;
    std::vector<Stretch> after_;
    double steadyPeak_ = 0.0;
    double afterPeak_ = 0.0;
};

// The equaliser at its extremes is retuned across a change of rate; silence follows.
void RetuneAcrossRates(Session& s)
{
    for (const auto& [title, plain] : std::initializer_list<std::pair<const char*, double>> {
             { "Hi Pass Freq.", 200 }, { "Hi Shelf Freq.", 15000 }, { "Hi Shelf Gain", 15 },
             { "Low Shelf Freq.", 30 }, { "Low Shelf Gain", 15 }, { "Low Mid Freq.", 7705 },
             { "Low Mid Gain", 15 }, { "Low Mid Q", 5 }, { "Hi Mid Freq.", 10000 }, { "Hi Mid Gain", 15 },
             { "Hi Mid Q", 5 }, { "Filter Q", 5 }, { "Eq Input Gain", 15 }, { "Eq Output Gain", -40 },
             { "Input Gain", 30 }, { "Output Gain", -60 } })
        s.Set(title, plain);
    s.Run(Noise(0.779), 14224, 14224, Part::Steady);
    s.Restart(22050.0, 12773);
    for (const auto& [title, plain] :
        std::initializer_list<std::pair<const char*, double>> { { "Hi Pass Freq.", 26.3 },
            { "Low Pass Freq.", 16367 }, { "Hi Shelf Freq.", 7563 }, { "Hi Shelf Gain", -15 },
            { "Low Shelf Freq.", 36.7 }, { "Low Shelf Gain", -15 }, { "Low Mid Freq.", 1181 },
            { "Low Mid Gain", 15 }, { "Low Mid Q", 2.7 }, { "Hi Mid Freq.", 9538 }, { "Hi Mid Gain", -15 },
            { "Hi Mid Q", 3.6 }, { "Filter Freq.", 429 }, { "Filter Gain", 0 }, { "Filter Q", 5 },
            { "Eq Input Gain", 0 }, { "Eq Output Gain", 0 }, { "Input Gain", 0 }, { "Output Gain", 0 } })
        s.Set(title, plain);
    s.Run(Silence(), 2 * 12773, 12773, Part::After);
}

// Settings unchanged, the rate drops from very high to very low.
void DropRate(Session& s)
{
    s.Set("Low Shelf Freq.", 200);
    s.Set("Low Shelf Gain", -15);
    s.Run(Sine(1000.0, std::pow(10.0, -29.5 / 20.0), s.Rate()), 352800, 4096, Part::Steady);
    s.Restart(1234.5678, 4096);
    s.Run(Silence(), 2469, 4096, Part::After);
}

// The second dynamics slot's VCA compressor, oversampled, is charged with full-scale floats and
// then paused by pause(); resume() brings it back.
void PauseCompressor(
    Session& s, const std::function<void(Session&)>& pause, const std::function<void(Session&)>& resume)
{
    const double rate = s.Rate();
    s.Set("Dyn. 1 On/Off", 0);
    s.Set("Dyn. 2 Type", 0);
    s.Set("Oversampling", 1);
    s.Run(Sine(1000.0, 1.0, rate), 48000, 512, Part::Steady);
    s.Run(Constant(FLT_MAX), 3, 3, Part::Hostile);
    pause(s);
    s.Run(Sine(1000.0, 1.0, rate), 480000, 512, Part::Steady);
    resume(s);
    s.Run(Sine(1000.0, 1.0, rate), 4800, 512, Part::After);
}

// A low-pass charged with an enormous block, then paused by pause() for pauseFrames and
// resumed by resume() under DC.
void PauseEqualiser(Session& s, const std::function<void(Session&)>& pause,
    const std::function<void(Session&)>& resume, std::int64_t pauseFrames = 9 * 48000)
{
    s.Set("Low Pass Freq.", 2000);
    s.Run(Alternating(1e35), 24, 24, Part::Hostile);
    pause(s);
    s.Run(Constant(0.119), pauseFrames, 1024, Part::Steady);
    resume(s);
    s.Run(Constant(0.119), 4800, 1024, Part::After);
}

// Automation alone: the boosted narrow Low-Mid band jumps from one end of its range to the
// other after two seconds of the signal; silence follows.
void JumpBand(Session& s, double fromHz, double toHz, const Signal& signal, int32 blockSize)
{
    const auto frames = static_cast<std::int64_t>(2.0 * s.Rate());
    s.Set("Low Mid Freq.", fromHz);
    s.Set("Low Mid Gain", 15);
    s.Set("Low Mid Q", 5);
    s.Run(signal, frames, blockSize, Part::Steady);
    s.Set("Low Mid Freq.", toHz);
    s.Run(Silence(), frames, blockSize, Part::After);
}

struct Case {
    const char* name;
    double rate;
    int32 maxBlock;
    std::function<void(Session&)> drive;
};

auto Setting(const char* title, double plain)
{
    return [=](Session& s) { s.Set(title, plain); };
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        { "equaliser retuned across a change of rate", 2304.40776, 14224, RetuneAcrossRates },
        { "rate change with the settings unchanged", 705600.0, 4096, DropRate },
        { "oversampling off and on", 48000.0, 512,
            [](Session& s) { PauseCompressor(s, Setting("Oversampling", 0), Setting("Oversampling", 1)); } },
        { "dynamics type away and back", 48000.0, 512,
            [](Session& s) { PauseCompressor(s, Setting("Dyn. 2 Type", 2), Setting("Dyn. 2 Type", 0)); } },
        { "dynamics slot off and on", 48000.0, 512,
            [](Session& s) {
                PauseCompressor(s, Setting("Dyn. 2 On/Off", 0), Setting("Dyn. 2 On/Off", 1));
            } },
        { "host bypass", 48000.0, 1024,
            [](Session& s) {
                PauseEqualiser(
                    s, [](Session& t) { t.HostBypass(true); }, [](Session& t) { t.HostBypass(false); });
            } },
        { "plug-in bypass", 48000.0, 1024,
            [](Session& s) { PauseEqualiser(s, Setting("Bypass", 1), Setting("Bypass", 0)); } },
        { "equaliser off and on", 48000.0, 1024,
            [](Session& s) { PauseEqualiser(s, Setting("Eq On/Off", 0), Setting("Eq On/Off", 1)); } },
        { "deactivated and activated at the same rate", 48000.0, 1024,
            [](Session& s) {
                PauseEqualiser(
                    s, [](Session& t) { t.Restart(); }, [](Session&) {}, 0);
            } },
        { "equaliser band automated at a low rate", 8000.0, 64,
            [](Session& s) { JumpBand(s, 10000, 100, Noise(0.5), 64); } },
        // The same fault at an ordinary rate, the band moving up.
        { "equaliser band automated upward", 48000.0, 512,
            [](Session& s) { JumpBand(s, 100, 10000, Noise(0.5), 512); } },
        { "equaliser band automated upward from its own frequency", 48000.0, 4096,
            [](Session& s) { JumpBand(s, 100, 10000, Sine(100.0, 0.5, 48000.0), 4096); } },
    };
    return cases;
}

// The cases of a hostile host: each used to put out a burst far above the bound after its step.
TEST(Vst3Rest, NothingStaleComesOutAfterTheStep)
{
    VstModule module(kBundlePath);
    for (const Case& c : Cases()) {
        for (const bool use64 : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (use64 ? ", 64-bit" : ", 32-bit"));
            Session session(module, use64, c.rate, c.maxBlock);
            c.drive(session);
            const double reference = std::max(session.SteadyPeak(), session.FreshPeak(module));
            EXPECT_LE(session.AfterPeak(), kBoundFactor * reference)
                << "after the step " << Db(session.AfterPeak()) << " dBFS, reference " << Db(reference)
                << " dBFS";
        }
    }
}

} // namespace
} // namespace bundle_test
