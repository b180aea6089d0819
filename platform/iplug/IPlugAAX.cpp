// The AAX wrapper's object life, set-up and parameters.
#include "platform/iplug/IPlugAAX.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

IPlugAAX::IPlugAAX(const PlugIdentity& identity, IPlugInstanceInfo info) : IPlugBase(identity, info)
{
    // The plug-in always sees the widest pair of the list, whatever component the host runs:
    // a narrower one gets its missing channels from the wrapper's own buffers.
    const auto [widestIn, widestOut] = WidestChannelPair(ParseChannelIOList(identity.channelIOList));
    // The counts are fixed once here; Initialize only records how many of these channels the
    // host's component connects.
    SetChannelCounts(widestIn, widestOut);
}

IPlugAAX::~IPlugAAX() = default;

void AAX_CALLBACK IPlugAAX::Release() { delete this; }

AAX_Result AAX_CALLBACK IPlugAAX::Initialize(std::int32_t inputStemFormat, std::int32_t outputStemFormat,
                                             double sampleRate, std::int32_t maxBufferLength)
{
    // Checked before the lock is taken, so a bad call changes nothing; NaN and infinity both fail
    // isfinite.
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0 || maxBufferLength < 1)
        return AAX_ERROR_INVALID_ARGUMENT;
    ScopedLock lock(Mutex());
    // No exception may leave a host callback, so an allocation failure while sizing or setting up
    // becomes an error code.
    try {
        if (!blockBuffers_.Resize(maxBufferLength))
            return AAX_ERROR_OUT_OF_MEMORY;
        SetupProcessing(sampleRate, maxBufferLength);
    } catch (const std::bad_alloc&) {
        return AAX_ERROR_OUT_OF_MEMORY;
    }
    // A stem format wider than stereo counts as two channels; a mono one counts as one.
    componentInputs_ = std::clamp(AAX_StemFormatChannels(inputStemFormat), 0, 2);
    componentOutputs_ = std::clamp(AAX_StemFormatChannels(outputStemFormat), 0, 2);
    // Set last, under the same lock that RenderBlock takes, so a block never sees the channel
    // counts or buffers half set.
    initialized_ = true;
    return AAX_SUCCESS;
}

AAX_Result AAX_CALLBACK IPlugAAX::InitializePrivateData(AAX_CFieldIndex field, void* data, std::int32_t sizeBytes)
{
    if (data == nullptr || sizeBytes < 0)
        return AAX_ERROR_INVALID_ARGUMENT;
    if (field != kPrivateDataField) {
        // Every other field, such as the four-byte placeholders, starts as zeros.
        std::memset(data, 0, static_cast<std::size_t>(sizeBytes));
        return AAX_SUCCESS;
    }
    // The size must match the pointer-sized field that DescribeAaxComponent adds; the process
    // procedure reads the instance pointer back from it.
    if (sizeBytes != static_cast<std::int32_t>(sizeof(IPlugAAX*)))
        return AAX_ERROR_INVALID_ARGUMENT;
    IPlugAAX* self = this;
    std::memcpy(data, &self, sizeof self);
    return AAX_SUCCESS;
}

AAX_Result AAX_CALLBACK IPlugAAX::GetNumberOfParameters(std::int32_t* count)
{
    if (count == nullptr)
        return AAX_ERROR_INVALID_ARGUMENT;
    *count = NParams();
    return AAX_SUCCESS;
}

AAX_Result AAX_CALLBACK IPlugAAX::GetParameterName(std::int32_t index, char* name, std::int32_t size)
{
    const IParam* param = GetParam(index);
    if (param == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_INDEX;
    if (name == nullptr || size < 1)
        return AAX_ERROR_INVALID_ARGUMENT;
    // The name is cut short to leave room for the terminator: size 4 and the name Cutoff give Cut.
    const std::size_t n = std::min(param->Name().size(), static_cast<std::size_t>(size - 1));
    std::memcpy(name, param->Name().data(), n);
    name[n] = '\0';
    return AAX_SUCCESS;
}

AAX_Result AAX_CALLBACK IPlugAAX::GetParameterNormalizedValue(std::int32_t index, double* value)
{
    const IParam* param = GetParam(index);
    if (param == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_INDEX;
    if (value == nullptr)
        return AAX_ERROR_INVALID_ARGUMENT;
    *value = param->Normalized();
    return AAX_SUCCESS;
}

AAX_Result AAX_CALLBACK IPlugAAX::SetParameterNormalizedValue(std::int32_t index, double value)
{
    if (GetParam(index) == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_INDEX;
    if (std::isnan(value))
        return AAX_ERROR_INVALID_ARGUMENT;
    // The parameter rules take n in 0..1; a host value outside is limited to it.
    SetParameterFromHost(index, std::clamp(value, 0.0, 1.0));
    return AAX_SUCCESS;
}
