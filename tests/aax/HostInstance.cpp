/*
 * Builds a host-side instance from a recorded component: the creator makes the effect parameters,
 * the context is a vector of field pointers indexed by field number, and the instance fills its
 * private-data blocks during construction. Each Process then points the audio and length fields at
 * the caller's data and calls the component's procedure.
 */
#include "HostInstance.h"

#include <algorithm>

namespace aax_test {

HostInstance::HostInstance(const RecordingHost::Component& component, AAX_CreateObjectProc creator)
    : component_(component)
{
    if (creator != nullptr)
        parameters_ = static_cast<AAX_CEffectParameters*>(creator());
    // One slot per index up to the highest field described; slots that nothing is assigned to stay
    // null.
    const AAX_CFieldIndex last = *std::max_element(component.fields.begin(), component.fields.end());
    fields_.assign(static_cast<std::size_t>(last) + 1, nullptr);
    for (const auto& [field, bytes] : component.privateData) {
        auto& block = privateData_[field];
        // Sizes round up to whole 64-bit words: 4 bytes take one word, 9 bytes take two.
        block.assign((static_cast<std::size_t>(bytes) + 7) / 8, 0xA5A5A5A5A5A5A5A5ull);
        fields_[field] = block.data();
    }
    // The host has the instance fill its private data as soon as it has made the context.
    for (const auto& [field, bytes] : component.privateData)
        if (parameters_ != nullptr)
            privateDataResult_ |= parameters_->InitializePrivateData(field, privateData_[field].data(), bytes);
    if (component.transportField >= 0)
        fields_[component.transportField] = &transport;
    fields_[component.bufferLengthField] = &frames_;
}

HostInstance::~HostInstance()
{
    if (parameters_ != nullptr)
        parameters_->Release();
}

AAX_Result HostInstance::Setup(double sampleRate, std::int32_t maxBufferLength)
{
    // Bitwise OR, so a failed private-data fill still makes Setup nonzero.
    return privateDataResult_
           | parameters_->Initialize(component_.properties.at(AAX_PROPERTY_INPUT_STEM_FORMAT),
                                     component_.properties.at(AAX_PROPERTY_OUTPUT_STEM_FORMAT), sampleRate,
                                     maxBufferLength);
}

void HostInstance::Process(const float* const* inputs, float* const* outputs, std::int32_t frames)
{
    fields_[component_.audioInField] = const_cast<const float**>(inputs);
    fields_[component_.audioOutField] = const_cast<float**>(outputs);
    frames_ = frames;
    const AAX_Context context = fields_.data();
    component_.processProc(&context, 1);
}

} // namespace aax_test
