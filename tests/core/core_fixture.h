// Helpers for the plug-in core's tests: making instances, setting parameters as the host
// does, and running stereo blocks through the chain.
#pragma once

#include "core/Creation.h"
#include "core/TarvixDuskline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace core_test {

using PlugPtr = std::unique_ptr<TarvixDuskline>;

inline PlugPtr MakePlug() { return PlugPtr(CreateTarvixDuskline()); }

// Stores a value in the parameter's own unit and applies it, under the instance's lock.
inline void SetValue(TarvixDuskline& plug, int paramIdx, double value)
{
    IPlugBase::ScopedLock lock(plug.Mutex());
    plug.GetParam(paramIdx)->Set(value);
    plug.ApplyParameterChange(paramIdx);
}

inline double Value(const TarvixDuskline& plug, int paramIdx) { return plug.GetParam(paramIdx)->Value(); }

inline void SetPlaying(TarvixDuskline& plug, bool playing)
{
    TransportInfo t;
    t.playing = playing;
    plug.SetHostTransport(t);
}

// A plug-in set up for a rate and block size, with the transport playing.
inline PlugPtr MakePreparedPlug(double rate = 44100.0, int maxBlock = 512)
{
    PlugPtr plug = MakePlug();
    plug->SetupProcessing(rate, maxBlock);
    SetPlaying(*plug, true);
    return plug;
}

// Two input and two output channels of one block.
struct StereoBlock {
    explicit StereoBlock(int n) : inL(n), inR(n), outL(n), outR(n) {}

    void Run(TarvixDuskline& plug)
    {
        double* in[2] = {inL.data(), inR.data()};
        double* out[2] = {outL.data(), outR.data()};
        plug.ProcessStereoBlock(in, out, static_cast<int>(inL.size()));
    }

    // Left a sine of amplitude amp; right the same sine at a different phase, times 0.8.
    void FillSine(double amp, double freqHz, double rate, int startFrame = 0)
    {
        for (std::size_t i = 0; i < inL.size(); ++i) {
            const double t = (startFrame + static_cast<double>(i)) * freqHz / rate * 2.0 * std::numbers::pi;
            inL[i] = amp * std::sin(t);
            inR[i] = 0.8 * amp * std::sin(t + 0.7);
        }
    }

    void Fill(double left, double right)
    {
        std::fill(inL.begin(), inL.end(), left);
        std::fill(inR.begin(), inR.end(), right);
    }

    // The input as one interleaved stereo buffer.
    std::vector<double> Interleaved() const
    {
        std::vector<double> frames(2 * inL.size());
        for (std::size_t i = 0; i < inL.size(); ++i) {
            frames[2 * i] = inL[i];
            frames[2 * i + 1] = inR[i];
        }
        return frames;
    }

    std::vector<double> inL, inR, outL, outR;
};

} // namespace core_test
