#include "tools/host/HostContext.h"

#include "platform/vst3/TextFields.h"

namespace tdl::host {

using namespace Steinberg;

tresult PLUGIN_API HostApplication::getName(Vst::String128 name)
{
    if (name == nullptr)
        return kInvalidArgument;
    Utf8ToField(name, 128, kHostName);
    return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID, TUID, void** obj)
{
    if (obj != nullptr)
        *obj = nullptr;
    return kNotImplemented;
}

} // namespace tdl::host
