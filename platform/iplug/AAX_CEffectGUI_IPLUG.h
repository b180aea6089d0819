// The framework's AAX editor object: connects to the instance whose editor it shows and shows
// that editor inside the window the host hands over.
//
// The instance's editor (its graphics context with every control) exists from the plug-in's
// construction on; this object only opens and closes its window (HostWindowEditor). Where the
// build has no window layer for a host's window, CreateViewContents reports
// AAX_ERROR_UNIMPLEMENTED.
//
// Threads: the host's user-interface thread.
#pragma once

#include "platform/aax/AAX_CEffectParameters.h"
#include "platform/iplug/HostWindowEditor.h"

class IPlugAAX;

class AAX_CEffectGUI_IPLUG final : public AAX_CEffectGUI {
public:
    AAX_CEffectGUI_IPLUG() = default;

    // Closes the window if it is open and deletes the object.
    void AAX_CALLBACK Release() override;
    // Takes the instance if it is one of this framework's; anything else is refused. A window
    // open on the earlier instance's editor is closed first.
    AAX_Result AAX_CALLBACK SetEffectParameters(AAX_CEffectParameters* parameters) override;
    // Opens the instance's editor in parentWindow, closing one opened earlier.
    // AAX_ERROR_NULL_OBJECT without an instance, an editor or a parent window;
    // AAX_ERROR_UNIMPLEMENTED without a window layer; AAX_ERROR_INVALID_ARGUMENT when no window
    // can be made in parentWindow or another editor window of the instance is open.
    AAX_Result AAX_CALLBACK CreateViewContents(void* parentWindow) override;
    // Closes the window; success also when none is open.
    AAX_Result AAX_CALLBACK DeleteViewContents() override;

    IPlugAAX* Plug() const { return plug_; }

private:
    ~AAX_CEffectGUI_IPLUG() = default;

    IPlugAAX* plug_ = nullptr;
    HostWindowEditor window_;
};
