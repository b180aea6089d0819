/*
 * Turns an AaxEffectIdentity into an AAX effect description. Effect names go to both the effect
 * and the package, and each parsed channel pair becomes one component built by ComponentSetup. The
 * two create callbacks come next, then the effect itself, the maker names and the package version.
 * Step results are ORed into one value, so any nonzero step keeps the effect from being added.
 */
#include "formats/aax/AaxBinding.h"

#include "formats/aax/AaxTables.h"
#include "platform/iplug/IPlugAAXDescription.h"
#include "platform/iplug/IPlugBase.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Calls use(name) for each name of a list of names ended by "\n": the walk stops at an empty
// name or when no "\n" follows. Every name is copied into the one buffer first.
template <class Use> void ForEachName(const char* list, std::string& buffer, Use use)
{
    for (const char* p = list; p != nullptr;) {
        // The name's length is measured up to the next "\n" or the terminator. For "A\nB\n" this
        // gives "A", then "B", then an empty name that ends the walk; a last name with no "\n" is
        // still used before the walk stops.
        const std::size_t n = std::strcspn(p, "\n");
        if (n == 0)
            return;
        // The buffer is reused, so the pointer handed to use is valid only during that call.
        buffer.assign(p, n);
        use(buffer.c_str());
        p = std::strchr(p, '\n');
        if (p != nullptr)
            ++p;
    }
}

// pairIndex indexes both type-ID tables, so it must be below kAaxTypeIdCount; the loop in
// DescribeAaxEffect breaks before that.
AaxComponentSetup ComponentSetup(const AaxEffectIdentity& identity, int inputs, int outputs, int pairIndex)
{
    AaxComponentSetup setup;
    setup.needsInputMidi = false;
    setup.inputMidiNodeName = identity.midiNodeName;
    setup.inputMidiChannelMask = 1;
    setup.needsTransport = true;
    setup.inputStemFormat = AaxStemFormatForChannels(inputs);
    setup.outputStemFormat = AaxStemFormatForChannels(outputs);
    setup.property60Flag = 1;
    setup.manufacturerId = identity.makerCode;
    setup.productId = identity.productCode;
    setup.nativeTypeId = AaxNativeTypeIds[pairIndex];
    setup.audioSuiteTypeId = AaxAudioSuiteTypeIds[pairIndex];
    setup.property56Value = 0;
    return setup;
}

} // namespace

AAX_Result DescribeAaxEffect(AAX_ICollection* collection, const AaxEffectIdentity& identity)
{
    AAX_IEffectDescriptor* effect = collection != nullptr ? collection->NewDescriptor() : nullptr;
    if (effect == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    std::string nameBuffer;
    AAX_Result result = AAX_SUCCESS;
    ForEachName(identity.effectNames, nameBuffer, [&](const char* name) {
        // Only AddName's result counts; AddPackageName's is not checked.
        result |= effect->AddName(name);
        collection->AddPackageName(name);
    });
    result |= effect->AddCategory(AaxCategoryForWord(identity.categoryWord));

    int pairIndex = 0;
    // The pair is bound by value, so raising inputs below does not touch the parsed list.
    for (auto [inputs, outputs] : IPlugBase::ParseChannelIOList(identity.channelIOList)) {
        if (pairIndex >= kAaxTypeIdCount)
            break; // no type IDs for a further layout
        // A pair with 0 inputs is described with a one-channel input stem instead of the no-stem
        // value.
        if (inputs < 1)
            inputs = 1;
        std::printf("***** inputs %d *****\n", inputs);
        result |= DescribeAaxComponent(*effect, ComponentSetup(identity, inputs, outputs, pairIndex));
        ++pairIndex;
    }

    result |= effect->AddProcPtr(identity.effectParametersCreator, AAX_PROC_EFFECT_PARAMETERS);
    result |= effect->AddProcPtr(identity.editorCreator, AAX_PROC_EFFECT_GUI);

    // Any nonzero step leaves result nonzero, so the effect is not added and the ORed value is
    // returned.
    if (result == AAX_SUCCESS)
        result = collection->AddEffect(identity.effectId, effect);

    // Maker names and version are set whether or not the effect was added.
    ForEachName(identity.makerNames, nameBuffer, [&](const char* name) { collection->AddManufacturerName(name); });
    collection->SetPackageVersion(identity.packageVersion);
    return result;
}
