/*
 * Turns VST3 result codes into readable text and HostError exceptions, and prints warnings to
 * standard error.
 */
#include "tools/host/HostError.h"

#include <iostream>

namespace tdl::host {

using namespace Steinberg;

std::string ResultText(tresult result)
{
    const char* name = nullptr;
    // Eight known codes get their name and number; any other value returns early as "unknown
    // result" with its number.
    switch (result) {
    case kResultOk:
        name = "kResultOk";
        break;
    case kResultFalse:
        name = "kResultFalse";
        break;
    case kNoInterface:
        name = "kNoInterface";
        break;
    case kInvalidArgument:
        name = "kInvalidArgument";
        break;
    case kNotImplemented:
        name = "kNotImplemented";
        break;
    case kInternalError:
        name = "kInternalError";
        break;
    case kNotInitialized:
        name = "kNotInitialized";
        break;
    case kOutOfMemory:
        name = "kOutOfMemory";
        break;
    default:
        return "unknown result " + std::to_string(result);
    }
    return std::string(name) + " (" + std::to_string(result) + ")";
}

void Check(tresult result, std::string_view call)
{
    // Anything other than kResultOk throws, kResultFalse included, e.g. "IPlugView::getSize
    // failed: kResultFalse (1)".
    if (result != kResultOk)
        throw HostError(std::string(call) + " failed: " + ResultText(result));
}

void Warn(std::string_view message)
{
    std::cerr << "tdl-host: warning: " << message << '\n';
}

} // namespace tdl::host
