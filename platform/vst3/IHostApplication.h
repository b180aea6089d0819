// The host's own object handed to initialize(): its name, and creation of host-side
// objects (messages) for the plug-in.
#pragma once

#include "platform/vst3/FUnknown.h"
#include "platform/vst3/VstTypes.h"

namespace Steinberg::Vst {

class IHostApplication : public FUnknown {
public:
    virtual tresult PLUGIN_API getName(String128 name) = 0;
    virtual tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) = 0;

    static constexpr Tuid iid = MakeTuid(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);
};

} // namespace Steinberg::Vst
