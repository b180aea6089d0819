// The deliverable's NewPlugIn, and the instance path: the process creator and the plug-in
// object the framework's process object asks for.
#include "core/Creation.h"
#include "core/Identity.h"
#include "core/TarvixDuskline.h"
#include "formats/rtas/RtasBinding.h"
#include "platform/iplug/IPlugDigiView.h"
#include "platform/iplug/IPlugProcessRTAS.h"
#include "platform/rtas/RtasEntryPoints.h"
#include "platform/rtas/RtasLibrary.h"

#include <new>

TDL_RTAS_EXPORT int32_t NewPlugIn()
{
    CEffectGroup* group = NewRtasGroup();
    SetRtasGroup(group);
    if (group == nullptr)
        return kRtasGroupNotMade;
    // No exception may leave into the host; the library's open deletes the group on an error.
    try {
        const int32_t result = group->Initialize();
        if (result != 0)
            return result;
        RegisterIPlugDigiView(*group);
    } catch (const std::bad_alloc&) {
        return kRtasGroupNotMade;
    }
    return 0;
}

CEffectProcess* NewRtasProcess()
{
    try {
        return new IPlugProcessRTAS(TarvixIdentity::kProductCode);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

IPlugRTAS* MakeRtasPlug() { return CreateTarvixDuskline(); }
