// The start and end of a plug-in object's working life, shared by component and controller.
#pragma once

#include "platform/vst3/FUnknown.h"

namespace Steinberg {

class IPluginBase : public FUnknown {
public:
    // context: the host's object, which answers IHostApplication.
    virtual tresult PLUGIN_API initialize(FUnknown* context) = 0;
    virtual tresult PLUGIN_API terminate() = 0;

    static constexpr Tuid iid = MakeTuid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
};

} // namespace Steinberg
