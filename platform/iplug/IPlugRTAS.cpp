/*
 * Renders the host's float blocks through the base's ProcessBlock by copying them into
 * preallocated double buffers, in pieces no longer than blockCapacity_. SetupRendering resizes
 * those buffers under the lock and then runs SetupProcessing; RenderAudio writes silence until
 * that has succeeded once. The editor's begin, value and end notifications go to the process
 * object, if one is set.
 */
#include "platform/iplug/IPlugRTAS.h"

#include "platform/iplug/IPlugProcessRTAS.h"

#include <algorithm>
#include <cmath>
#include <new>

IPlugRTAS::IPlugRTAS(const PlugIdentity& identity, IPlugInstanceInfo info) : IPlugBase(identity, info)
{
    // The plug-in sees the widest pair of the channel-I/O list in every layout.
    int widestIn = 0, widestOut = 0;
    // For "1-1 1-2", the counts become 1 in and 2 out. A failure to make the default buffers
    // throws out of the constructor.
    for (const auto& [in, out] : ParseChannelIOList(identity.channelIOList)) {
        widestIn = std::max(widestIn, in);
        widestOut = std::max(widestOut, out);
    }
    SetChannelCounts(widestIn, widestOut);
    if (!SizeBlockBuffers(kDefaultMaxBlockSize))
        throw std::bad_alloc();
}

bool IPlugRTAS::SizeBlockBuffers(int frames)
{
    // All four new vectors are built before any is swapped in, so on bad_alloc the old buffers and
    // blockCapacity_ stay as they were.
    try {
        const auto size = static_cast<std::size_t>(frames);
        std::vector<double> inputs[2] = {std::vector<double>(size), std::vector<double>(size)};
        std::vector<double> outputs[2] = {std::vector<double>(size), std::vector<double>(size)};
        for (int c = 0; c < 2; ++c) {
            inputCopies_[c].swap(inputs[c]);
            outputCopies_[c].swap(outputs[c]);
        }
        blockCapacity_ = frames;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool IPlugRTAS::SetupRendering(double sampleRate, int maxFrames)
{
    // NaN, infinities, zero or negative rates and frame counts below 1 are rejected before the
    // lock is taken.
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0 || maxFrames < 1)
        return false;
    ScopedLock lock(Mutex());
    if (!SizeBlockBuffers(maxFrames))
        return false;
    try {
        SetupProcessing(sampleRate, maxFrames);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void IPlugRTAS::RenderAudio(float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                            int nFrames, const TransportInfo& transport)
{
    ScopedLock lock(Mutex());
    // A null array means no channels on that side; a count above 2 is cut to 2, and a negative one
    // to 0.
    const int ins = inputs ? std::clamp(numInputs, 0, 2) : 0;
    const int outs = outputs ? std::clamp(numOutputs, 0, 2) : 0;
    if (!IsSetUp()) {
        // No module knows a sample rate yet: the block is silence.
        for (int c = 0; c < outs; ++c) {
            if (outputs[c] && nFrames > 0)
                std::fill(outputs[c], outputs[c] + nFrames, 0.0f);
        }
        return;
    }
    SetHostTransport(transport);
    for (int done = 0; done < nFrames;) {
        // For example, 2500 frames with a capacity of 1024 are rendered as 1024, 1024 and 452.
        const int piece = std::min(nFrames - done, blockCapacity_);
        double* in[2];
        double* out[2];
        for (int c = 0; c < 2; ++c) {
            in[c] = inputCopies_[c].data();
            out[c] = outputCopies_[c].data();
            // Channels beyond what the host supplies, or null host pointers, are fed zeros.
            const float* host = c < ins ? inputs[c] : nullptr;
            if (host)
                std::copy(host + done, host + done + piece, in[c]);
            else
                std::fill(in[c], in[c] + piece, 0.0);
        }
        ProcessBlock(in, out, piece);
        for (int c = 0; c < outs; ++c) {
            // Each double is narrowed to float; only the host's first outs channels receive
            // output.
            if (outputs[c])
                std::transform(out[c], out[c] + piece, outputs[c] + done,
                               [](double s) { return static_cast<float>(s); });
        }
        done += piece;
    }
}

void IPlugRTAS::NotifyHostBeginEdit(int paramIdx)
{
    // The base calls this only after GetParam(paramIdx) has returned a record, so the dereference
    // has one.
    if (process_)
        process_->ReportEdit(CEffectProcess::ControlEvent::kBegin, paramIdx, GetParam(paramIdx)->Normalized());
}

void IPlugRTAS::NotifyHostParamValue(int paramIdx, double normalized)
{
    if (process_)
        process_->ReportEdit(CEffectProcess::ControlEvent::kValue, paramIdx, normalized);
}

void IPlugRTAS::NotifyHostEndEdit(int paramIdx)
{
    if (process_)
        process_->ReportEdit(CEffectProcess::ControlEvent::kEnd, paramIdx, GetParam(paramIdx)->Normalized());
}
