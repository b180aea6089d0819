// The wrapper's parameters as the host sees them: IDs 0..NParams()-1 are the plug-in's
// parameter records, converted by their own rules (IParam: shape, step rounding, clamping)
// and shown by their display texts; ID NParams() is the host bypass, an automatable switch.
//
// Values from the host are stored and applied under the per-instance lock (through
// IPlugBase::SetParameterFromHost); the readers take no lock (the records are atomics).
#include "platform/iplug/IPlugVST3.h"

#include "platform/vst3/ResultGuard.h"

#include "platform/vst3/TextFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr const char* kHostBypassTitle = "Host Bypass";
constexpr const char* kOffText = "off";
constexpr const char* kOnText = "on";

// Hosts should send 0..1; anything else is limited to it, so that the shape's power and
// the rounding stay within the range they are made for.
double ClampNormalized(double n) { return std::clamp(n, 0.0, 1.0); }

// A switch has one step, a list of N entries N - 1; every other kind is continuous for the
// host (the integer frequencies are shaped, so their steps are not evenly spaced).
int32 StepCountOf(const IParam& param)
{
    switch (param.GetKind()) {
    case IParam::Kind::OnOff: return 1;
    case IParam::Kind::List: return static_cast<int32>(param.Max() - param.Min());
    default: return 0;
    }
}

// A number in the C locale, with optional white space around it; nothing else may follow.
bool ParseNumber(std::string_view text, double* value)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return ec == std::errc() && ptr == end && std::isfinite(*value);
}

// The plug-in's record with this ID, or null (IDs beyond int's range included).
const IParam* ParamOfId(const IPlugBase& plug, ParamID id)
{
    return id < static_cast<ParamID>(plug.NParams()) ? plug.GetParam(static_cast<int>(id)) : nullptr;
}

} // namespace

int32 PLUGIN_API IPlugVST3::getParameterCount() { return NParams() + 1; }

tresult PLUGIN_API IPlugVST3::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    return ResultOf([&]() -> tresult {
        if (paramIndex < 0 || paramIndex > NParams())
            return kInvalidArgument;
        info = ParameterInfo{};
        info.id = static_cast<ParamID>(paramIndex);
        info.unitId = kRootUnitId;
        if (static_cast<ParamID>(paramIndex) == HostBypassParamId()) {
            Utf8ToField(info.title, kHostBypassTitle);
            Utf8ToField(info.shortTitle, kHostBypassTitle);
            info.stepCount = 1;
            info.defaultNormalizedValue = 0.0;
            info.flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass;
            return kResultOk;
        }
        const IParam& param = *GetParam(paramIndex);
        Utf8ToField(info.title, param.Name());
        Utf8ToField(info.shortTitle, param.Name());
        Utf8ToField(info.units, param.Unit());
        info.stepCount = StepCountOf(param);
        info.defaultNormalizedValue = param.NormalizedOf(param.Default());
        info.flags = ParameterInfo::kCanAutomate;
        if (param.GetKind() == IParam::Kind::List)
            info.flags |= ParameterInfo::kIsList;
        return kResultOk;
    });
}

tresult PLUGIN_API IPlugVST3::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
    return ResultOf([&]() -> tresult {
        if (string == nullptr || !std::isfinite(valueNormalized))
            return kInvalidArgument;
        std::string text;
        if (id == HostBypassParamId()) {
            text = valueNormalized >= 0.5 ? kOnText : kOffText;
        } else if (const IParam* param = ParamOfId(*this, id)) {
            text = param->DisplayTextOf(param->ValueFromNormalized(ClampNormalized(valueNormalized)));
        } else {
            return kInvalidArgument;
        }
        Utf8ToField(string, 128, text);
        return kResultOk;
    });
}

tresult PLUGIN_API IPlugVST3::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized)
{
    return ResultOf([&]() -> tresult {
        if (string == nullptr)
            return kInvalidArgument;
        const std::string text = Utf16FieldToUtf8(string, 128);
        if (id == HostBypassParamId()) {
            double number = 0.0;
            if (text == kOnText || text == kOffText)
                valueNormalized = text == kOnText ? 1.0 : 0.0;
            else if (ParseNumber(text, &number))
                valueNormalized = number >= 0.5 ? 1.0 : 0.0;
            else
                return kResultFalse;
            return kResultOk;
        }
        const IParam* param = ParamOfId(*this, id);
        if (param == nullptr)
            return kInvalidArgument;
        // A display text names its value; any other text must be a number in the parameter's unit.
        for (int i = 0; i < param->DisplayTextCount(); ++i) {
            const auto& [value, entry] = param->DisplayTextAt(i);
            if (entry == text) {
                valueNormalized = param->NormalizedOf(value);
                return kResultOk;
            }
        }
        double plain = 0.0;
        if (!ParseNumber(text, &plain))
            return kResultFalse;
        valueNormalized = param->NormalizedOf(plain);
        return kResultOk;
    });
}

ParamValue PLUGIN_API IPlugVST3::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
    if (id == HostBypassParamId())
        return valueNormalized >= 0.5 ? 1.0 : 0.0;
    const IParam* param = ParamOfId(*this, id);
    if (param == nullptr || std::isnan(valueNormalized))
        return 0.0;
    return param->ValueFromNormalized(ClampNormalized(valueNormalized));
}

ParamValue PLUGIN_API IPlugVST3::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
    if (id == HostBypassParamId())
        return plainValue >= 0.5 ? 1.0 : 0.0;
    const IParam* param = ParamOfId(*this, id);
    if (param == nullptr || std::isnan(plainValue))
        return 0.0;
    return param->NormalizedOf(plainValue);
}

ParamValue PLUGIN_API IPlugVST3::getParamNormalized(ParamID id)
{
    // The host's user-interface thread: a restart the audio thread asked for goes out here.
    DeliverPendingRestart();
    if (id == HostBypassParamId())
        return HostBypass() ? 1.0 : 0.0;
    const IParam* param = ParamOfId(*this, id);
    return param ? param->Normalized() : 0.0;
}

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
    return ResultOf([&]() -> tresult {
        const bool stored = SetNormalizedFromHost(id, value);
        DeliverPendingRestart();
        return stored ? kResultOk : kInvalidArgument;
    });
}

bool IPlugVST3::SetNormalizedFromHost(ParamID id, ParamValue normalized)
{
    // A NaN would pass every clamp and reach the modules.
    if (std::isnan(normalized))
        return false;
    if (id == HostBypassParamId()) {
        hostBypass_.store(normalized >= 0.5, std::memory_order_relaxed);
        return true;
    }
    if (id >= static_cast<ParamID>(NParams()))
        return false;
    SetParameterFromHost(static_cast<int>(id), ClampNormalized(normalized));
    return true;
}

void IPlugVST3::ReportPlugChanges(IParameterChanges* outputChanges)
{
    for (std::size_t i = 0; i < plugChanged_.size(); ++i) {
        if (!plugChanged_[i])
            continue;
        plugChanged_[i] = 0;
        if (outputChanges == nullptr)
            continue;
        const ParamID id = static_cast<ParamID>(i);
        int32 queueIndex = 0, pointIndex = 0;
        if (IParamValueQueue* queue = outputChanges->addParameterData(id, queueIndex))
            queue->addPoint(0, GetParam(static_cast<int>(i))->Normalized(), pointIndex);
    }
}

void IPlugVST3::ApplyHostChanges(IParameterChanges* changes)
{
    if (changes == nullptr)
        return;
    // The block is processed whole, so each parameter takes the last value of its queue.
    const int32 count = changes->getParameterCount();
    for (int32 i = 0; i < count; ++i) {
        IParamValueQueue* queue = changes->getParameterData(i);
        if (queue == nullptr)
            continue;
        const int32 points = queue->getPointCount();
        int32 offset = 0;
        ParamValue value = 0.0;
        if (points < 1 || queue->getPoint(points - 1, offset, value) != kResultOk)
            continue;
        SetNormalizedFromHost(queue->getParameterId(), value);
    }
}
