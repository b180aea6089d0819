// A wrapper's block buffers around the plug-in's double path, capacity frames each: double
// copies of two input and two output channels, and silence for an input channel the host
// does not supply. Sized off the audio thread; the audio path only uses them.
#pragma once

#include "platform/iplug/IPlugBase.h"

#include <algorithm>
#include <type_traits>
#include <vector>

class StereoBlockBuffers {
public:
    // Makes every buffer hold frames samples (silence all zero). False, with the buffers as
    // they were, when memory runs short.
    bool Resize(int frames);

    int Capacity() const { return capacity_; }
    double* Input(int channel) { return inputs_[channel].data(); }
    double* Output(int channel) { return outputs_[channel].data(); }
    double* Silence() { return silence_.data(); }

    // Runs the plug-in's block processing (IPlugBase::ProcessBlock) over frames of the host's two input and
    // two output channels, in pieces of at most Capacity() frames (which must be at least 1). A null input
    // channel reads silence; a null output channel is written to a buffer of ours and does not reach the
    // host. 64-bit channels are handed over as they are, 32-bit ones converted into and out of the double
    // copies. Real-time safe; called under the lock.
    template <class InSample, class OutSample>
    void ProcessInPieces(IPlugBase& plug, InSample* const* hostIn, OutSample* const* hostOut, int frames)
    {
        constexpr bool direct = std::is_same_v<OutSample, double>;
        for (int done = 0; done < frames;) {
            const int piece = std::min(frames - done, capacity_);
            double* inputs[2];
            double* outputs[2];
            for (int c = 0; c < 2; ++c) {
                if constexpr (direct) {
                    inputs[c] = hostIn[c] ? hostIn[c] + done : Silence();
                    outputs[c] = hostOut[c] ? hostOut[c] + done : Output(c);
                } else {
                    inputs[c] = Silence();
                    if (hostIn[c]) {
                        std::copy(hostIn[c] + done, hostIn[c] + done + piece, Input(c));
                        inputs[c] = Input(c);
                    }
                    outputs[c] = Output(c);
                }
            }
            plug.ProcessBlock(inputs, outputs, piece);
            if constexpr (!direct) {
                for (int c = 0; c < 2; ++c) {
                    if (hostOut[c])
                        std::transform(Output(c), Output(c) + piece, hostOut[c] + done,
                                       [](double s) { return static_cast<OutSample>(s); });
                }
            }
            done += piece;
        }
    }

private:
    int capacity_ = 0;
    std::vector<double> inputs_[2];
    std::vector<double> outputs_[2];
    std::vector<double> silence_;
};
