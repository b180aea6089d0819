/*
 * Builds one AAX algorithm component from an AaxComponentSetup and supplies the host's create
 * callbacks. The context fields are laid out at the indices of IPlugAAX::ContextField, which the
 * wrapper and the process procedure also use. The properties go into a map that is attached
 * together with a process procedure. That procedure is picked from a table by transport node and
 * output width. At each call it walks the instances' contexts and reads the instance pointer that
 * InitializePrivateData stored. It calls RenderBlock on that instance, or writes silence when
 * there is no instance or RenderBlock refuses.
 */
#include "platform/iplug/IPlugAAXDescription.h"

#include "platform/iplug/AAX_CEffectGUI_IPLUG.h"

#include <algorithm>
#include <new>

namespace {

// Bytes of the private data that stands in for a field the component does not use.
constexpr std::int32_t kPlaceholderBytes = 4;

AAX_Result AddContextFields(AAX_IComponentDescriptor& component, const AaxComponentSetup& setup)
{
    using F = IPlugAAX::ContextField;
    AAX_Result result = AAX_SUCCESS;
    // Each optional field is filled by its node or by a four-byte placeholder, so every index in
    // ContextField exists in the context. Results are ORed together, so a failing step does not
    // stop the later ones.
    result |= setup.needsGlobalMidi ? component.AddNode(F::kGlobalMidiField, AAX_NODE_MIDI_GLOBAL,
                                                        setup.globalMidiNodeName, setup.globalMidiChannelMask)
                                    : component.AddPrivateData(F::kGlobalMidiField, kPlaceholderBytes);
    result |= setup.needsInputMidi ? component.AddNode(F::kMidiInputField, AAX_NODE_MIDI_INPUT,
                                                       setup.inputMidiNodeName, setup.inputMidiChannelMask)
                                   : component.AddPrivateData(F::kMidiInputField, kPlaceholderBytes);
    result |= setup.needsTransport
                  ? component.AddNode(F::kTransportField, AAX_NODE_TRANSPORT, setup.transportNodeName, 0xFFFF)
                  : component.AddPrivateData(F::kTransportField, kPlaceholderBytes);
    result |= component.AddAudioIn(F::kAudioInField);
    result |= component.AddAudioOut(F::kAudioOutField);
    result |= component.AddAudioBufferLength(F::kBufferLengthField);
    result |= setup.meterCount >= 1
                  ? component.AddMeters(F::kMetersField, setup.meterIds, static_cast<std::uint32_t>(setup.meterCount))
                  : component.AddPrivateData(F::kMetersField, kPlaceholderBytes);
    // At most kMaxPrivateData extra fields are added: a count of 20 adds the first 16.
    for (int i = 0; i < setup.privateDataCount && i < AaxComponentSetup::kMaxPrivateData; ++i)
        result |= component.AddPrivateData(setup.privateDataFields[i], setup.privateDataSizes[i]);
    // This size must equal the one that InitializePrivateData checks before it writes the instance
    // pointer.
    result |= component.AddPrivateData(F::kPrivateDataField, static_cast<std::int32_t>(sizeof(IPlugAAX*)));
    return result;
}

AAX_Result AddProperties(AAX_IPropertyMap& map, const AaxComponentSetup& setup)
{
    AAX_Result result = AAX_SUCCESS;
    if (setup.property151Flag)
        map.AddProperty(AAX_PROPERTY_151, 1); // its result is not part of the description's
    result |= map.AddProperty(AAX_PROPERTY_56, setup.property56Value);
    result |= map.AddProperty(AAX_PROPERTY_INPUT_STEM_FORMAT, setup.inputStemFormat);
    result |= map.AddProperty(AAX_PROPERTY_OUTPUT_STEM_FORMAT, setup.outputStemFormat);
    result |= map.AddProperty(AAX_PROPERTY_60, setup.property60Flag);
    result |= map.AddProperty(AAX_PROPERTY_MANUFACTURER_ID, static_cast<AAX_CPropertyValue>(setup.manufacturerId));
    result |= map.AddProperty(AAX_PROPERTY_PRODUCT_ID, static_cast<AAX_CPropertyValue>(setup.productId));
    result |= map.AddProperty(AAX_PROPERTY_NATIVE_TYPE_ID, static_cast<AAX_CPropertyValue>(setup.nativeTypeId));
    // The AudioSuite type is added only when the setup gives one.
    if (setup.audioSuiteTypeId != AAX_TYPE_ID_NONE)
        result |= map.AddProperty(AAX_PROPERTY_AUDIOSUITE_TYPE_ID,
                                  static_cast<AAX_CPropertyValue>(setup.audioSuiteTypeId));
    return result;
}

// Zeros in the host's output channels of a block.
void WriteSilence(float* const* outputs, int channels, std::int32_t frames)
{
    if (outputs == nullptr || frames < 1)
        return;
    for (int c = 0; c < channels; ++c) {
        // A channel without a buffer is skipped.
        if (outputs[c] != nullptr)
            std::fill(outputs[c], outputs[c] + frames, 0.0f);
    }
}

// Renders every instance given; one that cannot render yet (no private data, or not set up)
// gets silence in the component's outputChannels output channels.
void RenderInstances(const AAX_Context* instances, std::int32_t count, bool withTransport, int outputChannels)
{
    using F = IPlugAAX::ContextField;
    if (instances == nullptr)
        return;
    for (std::int32_t i = 0; i < count; ++i) {
        const AAX_Context context = instances[i];
        if (context == nullptr)
            continue;
        // Without a frame count nothing can be written for that instance, not even silence.
        const auto* frames = static_cast<const std::int32_t*>(context[F::kBufferLengthField]);
        if (frames == nullptr)
            continue;
        auto* outputs = static_cast<float* const*>(context[F::kAudioOutField]);
        const auto* slot = static_cast<IPlugAAX* const*>(context[F::kPrivateDataField]);
        // The slot holds the instance pointer that InitializePrivateData wrote; without a slot the
        // instance gets silence.
        IPlugAAX* plug = slot != nullptr ? *slot : nullptr;
        // Field 7 is a transport node only in the transport variant; otherwise it holds a
        // placeholder and is not read.
        const AAX_TransportState* transport
            = withTransport ? static_cast<const AAX_TransportState*>(context[F::kTransportField]) : nullptr;
        // RenderBlock returns false until Initialize succeeds, so the width comes from the stem
        // format here: the instance has no channel counts yet.
        if (plug == nullptr
            || !plug->RenderBlock(
                static_cast<const float* const*>(context[F::kAudioInField]), outputs, *frames, transport))
            WriteSilence(outputs, outputChannels, *frames);
    }
}

// The process procedure of a component with or without a transport node in field 7 and with
// outputChannels output channels that the wrapper writes (it uses at most two).
template <bool withTransport, int outputChannels>
void AAX_CALLBACK ProcessInstances(const AAX_Context* instances, std::int32_t count)
{
    RenderInstances(instances, count, withTransport, outputChannels);
}

AAX_ProcessProc ProcessProcFor(bool withTransport, std::int32_t outputStemFormat)
{
    // Six procedures cover every case: the template arguments fix the transport choice and the
    // output width at compile time.
    static constexpr AAX_ProcessProc kWithTransport[]
        = { ProcessInstances<true, 0>, ProcessInstances<true, 1>, ProcessInstances<true, 2> };
    static constexpr AAX_ProcessProc kWithoutTransport[]
        = { ProcessInstances<false, 0>, ProcessInstances<false, 1>, ProcessInstances<false, 2> };
    // Clamping keeps the table index in 0..2: a six-channel format selects the two-channel
    // procedure.
    const int channels = std::clamp(AAX_StemFormatChannels(outputStemFormat), 0, 2);
    return withTransport ? kWithTransport[channels] : kWithoutTransport[channels];
}

} // namespace

AAX_Result DescribeAaxComponent(AAX_IEffectDescriptor& effect, const AaxComponentSetup& setup)
{
    AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
    if (component == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = AddContextFields(*component, setup);
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    // Without a property map the component gets no process procedure and is not added to the
    // effect.
    if (properties == nullptr)
        return result | AAX_ERROR_NULL_OBJECT;
    result |= AddProperties(*properties, setup);
    result |= component->AddProcessProc(
        ProcessProcFor(setup.needsTransport, setup.outputStemFormat), properties);
    result |= effect.AddComponent(component);
    return result;
}

AAX_IObject* AAX_CALLBACK IPlugAAXEditorCreator()
{
    // nothrow new gives null instead of throwing; the object converts to AAX_IObject through its
    // AAX_CEffectGUI base.
    return static_cast<AAX_CEffectGUI*>(new (std::nothrow) AAX_CEffectGUI_IPLUG());
}
