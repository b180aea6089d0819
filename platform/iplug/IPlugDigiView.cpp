/*
 * Makes the RTAS editor view: the registered creator accepts only an IPlugProcessRTAS, and Open
 * shows that process's plug-in inside the host's parent window.
 */
#include "platform/iplug/IPlugDigiView.h"

#include "platform/iplug/IPlugProcessRTAS.h"

#include <new>

bool IPlugDigiView::Open(void* parentWindow)
{
    return window_.Open(process_.Plug(), parentWindow);
}

RtasView* IPlugDigiView::Create(CEffectProcess* process)
{
    auto* framework = dynamic_cast<IPlugProcessRTAS*>(process);
    return framework ? new (std::nothrow) IPlugDigiView(*framework) : nullptr;
}

void RegisterIPlugDigiView(CEffectGroup& group)
{
    group.RegisterViewClass(kIPlugDigiViewName, &IPlugDigiView::Create);
}
