/*
 * Forwards each RTAS host call to the owned plug-in object. On the way, it converts the library's
 * transport into a TransportInfo and keeps control values within 0..1. The constructor points the
 * plug-in back at this process, so editor edits return to the host through ReportEdit.
 */
#include "platform/iplug/IPlugProcessRTAS.h"

#include "platform/rtas/RtasLibrary.h"

#include <algorithm>
#include <cmath>

IPlugProcessRTAS::IPlugProcessRTAS(std::int32_t productCode)
    : productCode_(productCode), module_(RtasModule()), plug_(MakeRtasPlug())
{
    // Runs only after MakeRtasPlug has returned an object, so plug_ is non-null here.
    plug_->SetProcess(this);
}

IPlugProcessRTAS::~IPlugProcessRTAS() = default;

bool IPlugProcessRTAS::SetupRendering(double sampleRate, int maxFrames)
{
    return plug_->SetupRendering(sampleRate, maxFrames);
}

void IPlugProcessRTAS::RenderAudio(float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                   int nFrames, const RtasTransport* transport)
{
    // Without a transport, the default-constructed TransportInfo is what the plug-in sees.
    TransportInfo t;
    if (transport) {
        t.playing = transport->playing;
        t.samplePosition = transport->samplePosition;
        t.tempo = transport->tempo;
    }
    plug_->RenderAudio(inputs, numInputs, outputs, numOutputs, nFrames, t);
}

int IPlugProcessRTAS::NumControls() const { return plug_->NParams(); }

void IPlugProcessRTAS::SetControlValue(int controlIndex, double normalized)
{
    // A value that is not a number would poison the modules: it is ignored. Anything else is
    // limited to 0..1, the range the parameters' shapes and steps are made for.
    if (!std::isnan(normalized))
        plug_->SetParameterFromHost(controlIndex, std::clamp(normalized, 0.0, 1.0));
}

double IPlugProcessRTAS::GetControlValue(int controlIndex) const
{
    // Held so the read does not interleave with a host or editor write to the same parameter.
    IPlugBase::ScopedLock lock(plug_->Mutex());
    const IParam* param = plug_->GetParam(controlIndex);
    // An unknown control index reads as 0.
    return param ? param->Normalized() : 0.0;
}

bool IPlugProcessRTAS::GetChunk(std::vector<std::uint8_t>& chunk) { return plug_->SaveChunk(chunk, productCode_); }

bool IPlugProcessRTAS::SetChunk(const std::uint8_t* data, std::size_t size)
{
    return plug_->RestoreChunk(data, size, productCode_);
}
