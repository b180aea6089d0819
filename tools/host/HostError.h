// How the host reports trouble: a HostError carries a message fit for the user; Check turns
// a plug-in's tresult into one; Warn reports what the host can work around.
#pragma once

#include "platform/vst3/FTypes.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace tdl::host {

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The result's name and number, e.g. "kResultFalse (1)".
std::string ResultText(Steinberg::tresult result);

// Throws HostError("<call> failed: <result>") unless result is kResultOk.
void Check(Steinberg::tresult result, std::string_view call);

// Writes "tdl-host: warning: <message>" to the standard error.
void Warn(std::string_view message);

} // namespace tdl::host
