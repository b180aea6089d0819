// The wrapper's editor view: created on the host's request over the attached graphics
// context, with the platform half that this build provides (IPlugViewPlatform.h).
#include "platform/iplug/IPlugVST3.h"

#include "platform/iplug/IPlugVST3View.h"

#include <cstring>

using namespace Steinberg;

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
    if (name == nullptr || std::strcmp(name, Vst::ViewType::kEditor) != 0 || Graphics() == nullptr)
        return nullptr;
    std::unique_ptr<IPlugViewPlatform> platform = MakeViewPlatform(*Graphics());
    if (!platform)
        return nullptr;
    return new IPlugVST3View(*this, std::move(platform));
}
