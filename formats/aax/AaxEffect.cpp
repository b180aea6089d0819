// TarvixDuskline's AAX identity and the registration the library's entry points call.
#include "core/Creation.h"
#include "core/Identity.h"
#include "core/TarvixDuskline.h"
#include "formats/aax/AaxBinding.h"
#include "platform/aax/ACFEntryPoints.h"
#include "platform/iplug/IPlugAAXDescription.h"

namespace {

// Adapts CreateTarvixDuskline to the IPlugAAX* signature that the effect-parameters creator
// template takes.
IPlugAAX* CreateAaxPlug() { return CreateTarvixDuskline(); }

} // namespace

AaxEffectIdentity TarvixAaxEffect()
{
    // The identity is value-initialised, so any field left unset is null or zero.
    AaxEffectIdentity identity{};
    identity.effectNames = "TarvixDuskline\n";
    identity.makerNames = "Tarvix\n";
    identity.categoryWord = "Effect";
    // The RTAS group registers its effect types from this same channel list.
    identity.channelIOList = TarvixIdentity::kChannelIOList;
    identity.effectId = "com.Tarvix.aax.TarvixDuskline";
    identity.packageVersion = TarvixIdentity::kVersion;
    identity.makerCode = static_cast<AAX_CTypeID>(TarvixIdentity::kMakerCode);
    identity.productCode = static_cast<AAX_CTypeID>(TarvixIdentity::kProductCode);
    identity.midiNodeName = "Tarvix Duskline Midi";
    identity.effectParametersCreator = IPlugAAXEffectParametersCreator<CreateAaxPlug>;
    identity.editorCreator = IPlugAAXEditorCreator;
    return identity;
}

// The identity is rebuilt on each call; nothing is kept between registrations.
AAX_Result RegisterAaxEffect(AAX_ICollection* collection) { return DescribeAaxEffect(collection, TarvixAaxEffect()); }
