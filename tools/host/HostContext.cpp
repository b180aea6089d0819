/*
 * Answers a plug-in's calls back into the host: it gives the host's name, creates no objects, and
 * counts restart requests, passing them on only on the handler's own thread.
 */
#include "tools/host/HostContext.h"

#include "platform/vst3/TextFields.h"

namespace tdl::host {

using namespace Steinberg;

tresult PLUGIN_API HostApplication::getName(Vst::String128 name)
{
    if (name == nullptr)
        return kInvalidArgument;
    // Writes kHostName into the 128-unit UTF-16 field.
    Utf8ToField(name, 128, kHostName);
    return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID, TUID, void** obj)
{
    if (obj != nullptr)
        *obj = nullptr;
    return kNotImplemented;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
    // The request is counted and its flags merged before the thread check, so both totals include
    // refused requests.
    ++restarts_;
    flagsSeen_.fetch_or(flags);
    if (std::this_thread::get_id() != owner_) {
        ++foreignRestarts_;
        return kResultFalse; // the host's model belongs to its own thread
    }
    if (listener_)
        listener_(flags);
    return kResultOk;
}

} // namespace tdl::host
