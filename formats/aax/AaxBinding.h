// The plug-in's AAX binding: what it tells an AAX host about itself, and the description
// that turns it into one effect with a component per channel layout.
#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_Description.h"

#include <cstdint>

// Everything the description passes to the host. Name lists hold names each ended by "\n".
struct AaxEffectIdentity {
    const char* effectNames;
    const char* makerNames;
    const char* categoryWord;
    const char* channelIOList;
    const char* effectId;
    std::uint32_t packageVersion;
    AAX_CTypeID makerCode;
    AAX_CTypeID productCode;
    const char* midiNodeName;
    AAX_CreateObjectProc effectParametersCreator;
    AAX_CreateObjectProc editorCreator;
};

// TarvixDuskline's identity; its effect-parameters creator makes instances through
// CreateTarvixDuskline.
AaxEffectIdentity TarvixAaxEffect();

// Describes the effect into the collection: names, category, one component per channel pair
// (as many as there are type IDs; further pairs are not described), the two create callbacks;
// then, when all of that succeeded, the effect itself; then the maker names and the package
// version whatever happened. Prints "***** inputs %d *****\n" per component to standard
// output. Returns AAX_ERROR_NULL_OBJECT when the collection gives no effect descriptor
// (nothing else is done), otherwise the OR of the description's results or, when that was 0,
// the result of adding the effect. Runs on the host's registering thread; keeps no state.
AAX_Result DescribeAaxEffect(AAX_ICollection* collection, const AaxEffectIdentity& identity);
