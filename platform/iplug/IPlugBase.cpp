/*
 * Holds the base's out-of-line members: parameter lookup, the host and editor paths for parameter
 * changes, processing set-up, editor attachment, the parameter chunk, and channel-list parsing. A
 * host change (SetParameterFromHost) and an editor change (EditorSetParam) both store the value
 * under mutex_, call ApplyParameterChange and push the result to the editor. The editor path also
 * tells the host, after the lock is released. IsSetUp turns true only once SetupProcessing has run
 * PrepareForSampleRate and Reset. The identity's strings are copied into owned members, and
 * identity_ is re-aimed at those copies.
 */
#include "platform/iplug/IPlugBase.h"

#include "platform/iplug/DenormalFlush.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// A null string in the identity becomes an empty one, and a negative paramCount gives no
// parameters.
IPlugBase::IPlugBase(const PlugIdentity& identity, IPlugInstanceInfo)
    : identity_(identity)
    , effectName_(identity.effectName ? identity.effectName : "")
    , productName_(identity.productName ? identity.productName : "")
    , makerName_(identity.makerName ? identity.makerName : "")
    , channelIOList_(identity.channelIOList ? identity.channelIOList : "")
    , params_(identity.paramCount > 0 ? identity.paramCount : 0)
{
    // From here on, identity_'s pointers refer to this object's own strings, so they live as long
    // as the instance, whatever happens to the caller's strings. Copying is deleted, so they
    // cannot end up aimed at another object's members.
    identity_.effectName = effectName_.c_str();
    identity_.productName = productName_.c_str();
    identity_.makerName = makerName_.c_str();
    identity_.channelIOList = channelIOList_.c_str();
}

IPlugBase::~IPlugBase() = default;

// The default passes both channels through unchanged. When a channel is processed in place (the
// same buffer on both sides), the copy is skipped, and nothing is copied for zero or negative
// frame counts.
void IPlugBase::ProcessStereoBlock(double** inputs, double** outputs, int nFrames)
{
    for (int c = 0; c < 2; ++c) {
        if (inputs[c] != outputs[c] && nFrames > 0)
            std::memcpy(outputs[c], inputs[c], sizeof(double) * nFrames);
    }
}

IParam* IPlugBase::GetParam(int paramIdx)
{
    // Any index from NParams() up, or below 0, gives nullptr: with 3 parameters, index 3 and index
    // -1 both fail.
    return paramIdx >= 0 && paramIdx < NParams() ? &params_[paramIdx] : nullptr;
}

const IParam* IPlugBase::GetParam(int paramIdx) const
{
    return paramIdx >= 0 && paramIdx < NParams() ? &params_[paramIdx] : nullptr;
}

void IPlugBase::SetParameterFromHost(int paramIdx, double normalized)
{
    ScopedLock lock(mutex_);
    IParam* param = GetParam(paramIdx);
    if (!param)
        return;
    // The order matters: the value is stored first, the plug-in reacts to it next, and the editor
    // is then shown Value() in the parameter's own unit, which PushParamToEditor normalises.
    param->SetFromNormalized(normalized);
    ApplyParameterChange(paramIdx);
    PushParamToEditor(paramIdx, param->Value());
}

void IPlugBase::SetupProcessing(double sampleRate, int maxBlockSize)
{
    ScopedLock lock(mutex_);
    SetSampleRate(sampleRate);
    SetMaxBlockSize(maxBlockSize);
    PrepareForSampleRate();
    Reset();
    // Set last, so that a wrapper seeing IsSetUp() true knows that PrepareForSampleRate and Reset
    // have both returned.
    setUp_.store(true, std::memory_order_relaxed);
}

void IPlugBase::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
    // Flushing lasts only for this scope; the thread's previous setting comes back when flush is
    // destroyed.
    DenormalFlush flush;
    ProcessStereoBlock(inputs, outputs, nFrames);
}

void IPlugBase::EditorBeginParamEdit(int paramIdx)
{
    if (GetParam(paramIdx))
        NotifyHostBeginEdit(paramIdx);
}

void IPlugBase::EditorSetParam(int paramIdx, double normalized)
{
    // Captured inside the lock, so the host hears the normalised value the parameter actually
    // holds after SetFromNormalized, not the raw argument.
    double stored = 0.0;
    {
        ScopedLock lock(mutex_);
        IParam* param = GetParam(paramIdx);
        if (!param)
            return;
        param->SetFromNormalized(normalized);
        ApplyParameterChange(paramIdx);
        stored = param->Normalized();
        PushParamToEditor(paramIdx, stored, true);
    }
    // Runs after the lock's scope ends, so the host's callback is made without mutex_ held.
    NotifyHostParamValue(paramIdx, stored);
}

void IPlugBase::EditorEndParamEdit(int paramIdx)
{
    if (GetParam(paramIdx))
        NotifyHostEndEdit(paramIdx);
}

void IPlugBase::PushParamToEditor(int paramIdx, double value, bool normalized)
{
    const IParam* param = GetParam(paramIdx);
    if (!graphics_ || !param)
        return;
    // A value in the parameter's unit is converted with NormalizedOf; a value that is already
    // normalised is passed through as it is.
    graphics_->SetParameterFromPlug(paramIdx, normalized ? value : param->NormalizedOf(value));
}

void IPlugBase::SetEditorControlValue(int controlIdx, double normalizedValue)
{
    if (graphics_)
        graphics_->SetControlFromPlug(controlIdx, normalizedValue);
}

void IPlugBase::MarkEditorDirty()
{
    if (graphics_)
        graphics_->SetAllControlsDirty();
}

bool IPlugBase::ClaimEditorWindow()
{
    bool expected = false;
    // Succeeds only when the flag was false. A second claim made while a window is open sees true
    // and gets false, until ReleaseEditorWindow runs.
    return editorWindowOpen_.compare_exchange_strong(expected, true);
}

void IPlugBase::ReleaseEditorWindow()
{
    editorWindowOpen_.store(false);
}

void IPlugBase::AttachGraphics(IGraphicsLink* graphics)
{
    ScopedLock lock(mutex_);
    // Any previous editor is deleted here. Passing nullptr detaches the editor and skips the push.
    graphics_.reset(graphics);
    if (!graphics_)
        return;
    for (int i = 0; i < NParams(); ++i)
        graphics_->SetParameterFromPlug(i, params_[i].Normalized());
    graphics_->SetAllControlsDirty();
}

void IPlugBase::SetMaxBlockSize(int frames)
{
    // A zero or negative frame count is ignored, and the previous size is kept.
    if (frames > 0)
        maxBlockSize_.store(frames, std::memory_order_relaxed);
}

void IPlugBase::SetChannelCounts(int in, int out)
{
    inChannels_.store(in, std::memory_order_relaxed);
    outChannels_.store(out, std::memory_order_relaxed);
}

bool IPlugBase::SerializeState(ByteChunk& chunk) { return SerializeParams(chunk); }

int IPlugBase::UnserializeState(const ByteChunk& chunk, int startPos) { return UnserializeParams(chunk, startPos); }

bool IPlugBase::SerializeParams(ByteChunk& chunk)
{
    ScopedLock lock(mutex_);
    // Values go in parameter units. A failing PutDouble stops the loop and leaves whatever was
    // already appended in chunk.
    for (const IParam& param : params_) {
        if (!chunk.PutDouble(param.Value()))
            return false;
    }
    return true;
}

int IPlugBase::UnserializeParams(const ByteChunk& chunk, int startPos)
{
    ScopedLock lock(mutex_);
    int pos = startPos;
    for (IParam& param : params_) {
        if (pos < 0)
            break;
        double v = 0.0;
        // Once GetDouble fails, pos is -1: the current parameter gets 0 clamped, and the next
        // iteration breaks. With 3 parameters and 1 stored value, parameter 1 becomes 0 clamped,
        // parameter 2 is untouched, and -1 is returned.
        pos = chunk.GetDouble(&v, pos);
        if (pos < 0)
            v = 0.0;
        // A NaN would pass the clamp and poison the modules: it keeps the current value.
        if (!std::isnan(v))
            param.SetClamped(v);
    }
    // Every parameter is applied, including those the data did not reach.
    for (int i = 0; i < NParams(); ++i)
        ApplyParameterChange(i);
    return pos;
}

std::vector<std::pair<int, int>> IPlugBase::ParseChannelIOList(const char* list)
{
    // Each piece is read from the current position on (so "%d" may skip a leading space),
    // and the walk goes on just behind the next space.
    std::vector<std::pair<int, int>> pairs;
    // A null or empty list gives no pairs. For "1-1 1-2", the pieces give (1, 1) and then (1, 2).
    for (const char* p = list; p != nullptr && *p != '\0';) {
        int in = 0, out = 0;
        if (std::sscanf(p, "%d-%d", &in, &out) == 2)
            pairs.emplace_back(in, out);
        p = std::strchr(p, ' ');
        if (p != nullptr)
            ++p;
    }
    return pairs;
}

std::pair<int, int> IPlugBase::WidestChannelPair(const std::vector<std::pair<int, int>>& pairs)
{
    // Starting at (0, 0) means negative counts never win. Each side takes its own maximum: (1, 2)
    // and (2, 1) give (2, 2), a pair that is not in the list.
    std::pair<int, int> widest {0, 0};
    for (const auto& [in, out] : pairs) {
        widest.first = std::max(widest.first, in);
        widest.second = std::max(widest.second, out);
    }
    return widest;
}
