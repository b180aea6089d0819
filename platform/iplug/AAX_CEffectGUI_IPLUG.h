// The framework's AAX editor object: connects to the instance whose editor it shows.
//
// The instance's editor (its graphics context with every control) exists from the plug-in's
// construction on; this object only attaches it to the host's window. No window layer for an
// AAX host's native window exists in this build, so CreateViewContents reports
// AAX_ERROR_UNIMPLEMENTED after checking that there is an editor to show.
#pragma once

#include "platform/aax/AAX_CEffectParameters.h"

class IPlugAAX;

class AAX_CEffectGUI_IPLUG final : public AAX_CEffectGUI {
public:
    AAX_CEffectGUI_IPLUG() = default;

    void AAX_CALLBACK Release() override;
    // Takes the instance if it is one of this framework's; anything else is refused.
    AAX_Result AAX_CALLBACK SetEffectParameters(AAX_CEffectParameters* parameters) override;
    AAX_Result AAX_CALLBACK CreateViewContents(void* parentWindow) override;
    AAX_Result AAX_CALLBACK DeleteViewContents() override;

    IPlugAAX* Plug() const { return plug_; }

private:
    ~AAX_CEffectGUI_IPLUG() = default;

    IPlugAAX* plug_ = nullptr;
};
