// The view platform of builds without an editor window layer: no view for the host.
#include "platform/iplug/IPlugViewPlatform.h"

std::unique_ptr<IPlugViewPlatform> MakeViewPlatform(IGraphicsLink&)
{
    return nullptr;
}
