/*
 * SetEffectParameters records the instance the host links to. CreateViewContents then opens that
 * instance's editor in the host's window. DeleteViewContents, or a change of instance, closes it
 * again; window_ holds the open window.
 */
#include "platform/iplug/AAX_CEffectGUI_IPLUG.h"

#include "platform/iplug/IPlugAAX.h"

void AAX_CALLBACK AAX_CEffectGUI_IPLUG::Release()
{
    // The destructor is private, so Release is the only way the object ends; window_'s destructor
    // closes an open window.
    delete this;
}

AAX_Result AAX_CALLBACK AAX_CEffectGUI_IPLUG::SetEffectParameters(AAX_CEffectParameters* parameters)
{
    IPlugAAX* plug = nullptr;
    if (parameters != nullptr) {
        // A null pointer only clears the instance; a non-null one must be an IPlugAAX.
        plug = dynamic_cast<IPlugAAX*>(parameters);
        if (plug == nullptr)
            return AAX_ERROR_INVALID_ARGUMENT;
    }
    // Setting the same instance again keeps an open window open.
    if (plug != plug_)
        window_.Close();
    plug_ = plug;
    return AAX_SUCCESS;
}

AAX_Result AAX_CALLBACK AAX_CEffectGUI_IPLUG::CreateViewContents(void* parentWindow)
{
    if (plug_ == nullptr || plug_->Graphics() == nullptr || parentWindow == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (!HostWindowEditor::Available())
        return AAX_ERROR_UNIMPLEMENTED;
    return window_.Open(*plug_, parentWindow) ? AAX_SUCCESS : AAX_ERROR_INVALID_ARGUMENT;
}

AAX_Result AAX_CALLBACK AAX_CEffectGUI_IPLUG::DeleteViewContents()
{
    window_.Close();
    return AAX_SUCCESS;
}
