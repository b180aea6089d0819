#include "platform/iplug/AAX_CEffectGUI_IPLUG.h"

#include "platform/iplug/IPlugAAX.h"

void AAX_CALLBACK AAX_CEffectGUI_IPLUG::Release() { delete this; }

AAX_Result AAX_CALLBACK AAX_CEffectGUI_IPLUG::SetEffectParameters(AAX_CEffectParameters* parameters)
{
    if (parameters == nullptr) {
        plug_ = nullptr;
        return AAX_SUCCESS;
    }
    auto* plug = dynamic_cast<IPlugAAX*>(parameters);
    if (plug == nullptr)
        return AAX_ERROR_INVALID_ARGUMENT;
    plug_ = plug;
    return AAX_SUCCESS;
}

AAX_Result AAX_CALLBACK AAX_CEffectGUI_IPLUG::CreateViewContents(void* parentWindow)
{
    if (plug_ == nullptr || plug_->Graphics() == nullptr || parentWindow == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CALLBACK AAX_CEffectGUI_IPLUG::DeleteViewContents() { return AAX_SUCCESS; }
