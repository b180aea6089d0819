// The framework's side of an AAX effect description: the setup record of one algorithm
// component with the framework's defaults, the component description built from it, the
// process procedures, and the two create callbacks (effect parameters, editor).
#pragma once

#include "platform/aax/AAX_Description.h"
#include "platform/iplug/IPlugAAX.h"

#include <cstdint>

struct AaxComponentSetup {
    static constexpr int kMaxPrivateData = 16;

    bool needsGlobalMidi = false;
    const char* globalMidiNodeName = "GlobalMIDI";
    std::uint32_t globalMidiChannelMask = 0xFFFF;
    bool needsInputMidi = false;
    const char* inputMidiNodeName = "InputMIDI";
    std::uint32_t inputMidiChannelMask = 0xFFFF;
    bool needsTransport = false;
    const char* transportNodeName = "Transport";
    int meterCount = 0;
    const AAX_CTypeID* meterIds = nullptr;
    // Further private-data fields of the context: field index and size in bytes of each.
    int privateDataCount = 0;
    AAX_CFieldIndex privateDataFields[kMaxPrivateData] = {};
    std::int32_t privateDataSizes[kMaxPrivateData] = {};
    std::int32_t inputStemFormat = 1;
    std::int32_t outputStemFormat = 1;
    std::uint8_t property151Flag = 0;
    std::uint8_t property60Flag = 1;
    AAX_CTypeID manufacturerId = AAX_TYPE_ID_NONE;
    AAX_CTypeID productId = AAX_TYPE_ID_NONE;
    AAX_CTypeID nativeTypeId = AAX_TYPE_ID_NONE;
    AAX_CTypeID audioSuiteTypeId = AAX_TYPE_ID_NONE;
    std::int32_t property56Value = 0;
};

// Describes one component into the effect: a new component descriptor, the fields of its
// context, its property map, the process procedure with that map, and the component added to
// the effect. The process procedure renders every instance of the component, each under its own
// lock; an instance that has no private data or is not set up yet gets silence in the
// component's output channels, so there is one procedure per output width (0, 1, 2: the wrapper
// writes at most two channels) and per transport node or none. Returns the bitwise OR of every
// step's result but the setting of property 151; AAX_ERROR_NULL_OBJECT joins it when the host
// gives no component descriptor or property map (and the steps that would need it are skipped).
AAX_Result DescribeAaxComponent(AAX_IEffectDescriptor& effect, const AaxComponentSetup& setup);

// The effect-parameters create callback (ID 0) over a plug-in's creation function: the new
// instance's effect parameters, or null when none was made. No exception reaches the host.
template <IPlugAAX* (*Create)()> AAX_IObject* AAX_CALLBACK IPlugAAXEffectParametersCreator()
{
    try {
        IPlugAAX* plug = Create();
        return plug != nullptr ? static_cast<AAX_CEffectParameters*>(plug) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// The editor create callback (ID 1): a new AAX_CEffectGUI_IPLUG, or null when memory is short.
AAX_IObject* AAX_CALLBACK IPlugAAXEditorCreator();
