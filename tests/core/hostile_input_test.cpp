// Recovery from hostile input: after any block at all, one second of an ordinary signal
// brings the output back to finite values at the level a fresh instance gives.
#include "core_fixture.h"

#include "tests/vst3_plugin/ActiveSettings.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace core_test;

namespace {

constexpr int kBlock = 256;
constexpr double kSignalAmp = 0.25;
// "A few dB" between the recovered instance and a fresh one.
constexpr double kToleranceDb = 3.0;

// Plain values set by title, as a host sets them.
void SetPlain(TarvixDuskline& plug, const char* title, double plain)
{
    for (int i = 0; i < plug.NParams(); ++i) {
        if (plug.GetParam(i)->Name() == title) {
            IPlugBase::ScopedLock lock(plug.Mutex());
            plug.GetParam(i)->SetClamped(plain);
            plug.ApplyParameterChange(i);
            return;
        }
    }
    FAIL() << "no parameter " << title;
}

struct Hostile {
    const char* name;
    std::function<double(int frame, int channel)> sample;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const Hostile kHostile[] = {
    {"+-1e300", [](int i, int) { return i % 2 ? 1e300 : -1e300; }},
    {"1e44", [](int, int) { return 1e44; }},
    {"+-1e30", [](int i, int c) { return (i + c) % 2 ? 1e30 : -1e30; }},
    {"+-FLT_MAX", [](int i, int) { return i % 2 ? double(FLT_MAX) : -double(FLT_MAX); }},
    {"DC 1e6", [](int, int) { return 1e6; }},
    {"denormals", [](int i, int) { return (i % 2 ? 1 : -1) * 4.9e-324 * (1 + i % 7); }},
    {"NaN and Inf bursts", [](int i, int c) {
         const int k = i % 16;
         return k == 0 ? kNaN : k == 1 ? kInf : k == 2 ? -kInf : 0.5 * std::sin(0.1 * i + c); }},
};

// An instance at the active settings, prepared and playing.
PlugPtr MakeActivePlug(double rate, int routing, bool oversampling)
{
    PlugPtr plug = MakePreparedPlug(rate, kBlock);
    for (const bundle_test::PlainSetting& s : bundle_test::ActiveSettings(oversampling))
        SetPlain(*plug, s.title, s.plain);
    SetPlain(*plug, "Routing", routing);
    return plug;
}

// Runs the first block from make, then one second of a sine; returns the RMS of the last
// tenth of that second, or NaN when any sample of the second was not finite.
double LevelAfter(TarvixDuskline& plug, double rate, const std::function<double(int, int)>& first)
{
    StereoBlock block(kBlock);
    for (int i = 0; i < kBlock; ++i) {
        block.inL[i] = first(i, 0);
        block.inR[i] = first(i, 1);
    }
    block.Run(plug);
    const int total = static_cast<int>(rate);
    const int tail = total / 10;
    const double freq = std::min(440.0, rate / 10.0);
    double sum = 0.0;
    for (int done = 0; done < total; done += kBlock) {
        block.FillSine(kSignalAmp, freq, rate, done);
        block.Run(plug);
        for (int i = 0; i < kBlock; ++i) {
            if (!std::isfinite(block.outL[i]) || !std::isfinite(block.outR[i]))
                return kNaN;
            if (done + i >= total - tail)
                sum += block.outL[i] * block.outL[i] + block.outR[i] * block.outR[i];
        }
    }
    return std::sqrt(sum / (2.0 * tail));
}

} // namespace

class HostileInput : public ::testing::TestWithParam<double> {};

TEST_P(HostileInput, EveryCaseRecoversWithinASecondInEveryRoutingAndOversampling)
{
    const double rate = GetParam();
    // Keeps the shared editor images decoded while the instances below come and go.
    const PlugPtr keeper = MakePlug();
    {
        for (bool oversampling : {false, true}) {
            for (int routing = 0; routing < 6; ++routing) {
                PlugPtr fresh = MakeActivePlug(rate, routing, oversampling);
                const double expected = LevelAfter(*fresh, rate, [](int, int) { return 0.0; });
                ASSERT_TRUE(std::isfinite(expected) && expected > 0.0);
                for (const Hostile& h : kHostile) {
                    PlugPtr plug = MakeActivePlug(rate, routing, oversampling);
                    const double got = LevelAfter(*plug, rate, h.sample);
                    const std::string where = std::string(h.name) + " at " + std::to_string(rate) + " Hz, routing "
                        + std::to_string(routing) + (oversampling ? ", oversampled" : "");
                    EXPECT_TRUE(std::isfinite(got)) << where;
                    if (std::isfinite(got)) {
                        EXPECT_NEAR(20.0 * std::log10(got / expected), 0.0, kToleranceDb) << where;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, HostileInput, ::testing::Values(1000.0, 8000.0, 48000.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "Hz"; });
