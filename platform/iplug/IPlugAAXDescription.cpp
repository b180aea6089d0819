#include "platform/iplug/IPlugAAXDescription.h"

#include "platform/iplug/AAX_CEffectGUI_IPLUG.h"

#include <new>

namespace {

// Bytes of the private data that stands in for a field the component does not use.
constexpr std::int32_t kPlaceholderBytes = 4;

AAX_Result AddContextFields(AAX_IComponentDescriptor& component, const AaxComponentSetup& setup)
{
    using F = IPlugAAX::ContextField;
    AAX_Result result = AAX_SUCCESS;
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
    for (int i = 0; i < setup.privateDataCount && i < AaxComponentSetup::kMaxPrivateData; ++i)
        result |= component.AddPrivateData(setup.privateDataFields[i], setup.privateDataSizes[i]);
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
    if (setup.audioSuiteTypeId != AAX_TYPE_ID_NONE)
        result |= map.AddProperty(AAX_PROPERTY_AUDIOSUITE_TYPE_ID,
                                  static_cast<AAX_CPropertyValue>(setup.audioSuiteTypeId));
    return result;
}

template <bool withTransport> void RenderInstances(const AAX_Context* instances, std::int32_t count)
{
    using F = IPlugAAX::ContextField;
    if (instances == nullptr)
        return;
    for (std::int32_t i = 0; i < count; ++i) {
        const AAX_Context context = instances[i];
        if (context == nullptr || context[F::kPrivateDataField] == nullptr)
            continue;
        IPlugAAX* plug = *static_cast<IPlugAAX* const*>(context[F::kPrivateDataField]);
        const auto* frames = static_cast<const std::int32_t*>(context[F::kBufferLengthField]);
        if (plug == nullptr || frames == nullptr)
            continue;
        const AAX_TransportState* transport
            = withTransport ? static_cast<const AAX_TransportState*>(context[F::kTransportField]) : nullptr;
        plug->RenderBlock(static_cast<const float* const*>(context[F::kAudioInField]),
                          static_cast<float* const*>(context[F::kAudioOutField]), *frames, transport);
    }
}

} // namespace

AAX_Result DescribeAaxComponent(AAX_IEffectDescriptor& effect, const AaxComponentSetup& setup)
{
    AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
    if (component == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = AddContextFields(*component, setup);
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    if (properties == nullptr)
        return result | AAX_ERROR_NULL_OBJECT;
    result |= AddProperties(*properties, setup);
    result |= component->AddProcessProc(
        setup.needsTransport ? IPlugAAXProcessWithTransport : IPlugAAXProcessWithoutTransport, properties);
    result |= effect.AddComponent(component);
    return result;
}

void AAX_CALLBACK IPlugAAXProcessWithTransport(const AAX_Context* instances, std::int32_t count)
{
    RenderInstances<true>(instances, count);
}

void AAX_CALLBACK IPlugAAXProcessWithoutTransport(const AAX_Context* instances, std::int32_t count)
{
    RenderInstances<false>(instances, count);
}

AAX_IObject* AAX_CALLBACK IPlugAAXEditorCreator()
{
    return static_cast<AAX_CEffectGUI*>(new (std::nothrow) AAX_CEffectGUI_IPLUG());
}
