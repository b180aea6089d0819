// The AAX wrapper's audio path: one block of one instance, with the host's transport.
//
// The plug-in always gets two input and two output channels: a channel the component does
// not have (the mono component's second one) reads silence and writes into the wrapper's own
// buffer, and only the component's channels reach the host.
#include "platform/iplug/IPlugAAX.h"

namespace {

// The host's time information; without a transport node the host is taken as not playing.
TransportInfo TransportFrom(const AAX_TransportState* state)
{
    TransportInfo t;
    if (state == nullptr)
        return t;
    t.tempo = state->tempo;
    t.samplePosition = state->samplePosition;
    t.ppqPosition = state->ppqPosition;
    t.lastBarPosition = state->lastBarPosition;
    t.cycleStart = state->loopStart;
    t.cycleEnd = state->loopEnd;
    t.numerator = state->numerator;
    t.denominator = state->denominator;
    t.playing = state->playing != 0;
    t.cycleActive = state->looping != 0;
    return t;
}

} // namespace

bool IPlugAAX::RenderBlock(const float* const* inputs, float* const* outputs, std::int32_t frames,
    const AAX_TransportState* transport)
{
    ScopedLock lock(Mutex());
    if (!initialized_)
        return false;
    if (frames < 1)
        return true;
    const float* hostIn[2] = {nullptr, nullptr};
    float* hostOut[2] = {nullptr, nullptr};
    for (int c = 0; c < 2; ++c) {
        if (inputs != nullptr && c < componentInputs_)
            hostIn[c] = inputs[c];
        if (outputs != nullptr && c < componentOutputs_)
            hostOut[c] = outputs[c];
    }
    SetHostTransport(TransportFrom(transport));
    blockBuffers_.ProcessInPieces(*this, hostIn, hostOut, frames);
    return true;
}
