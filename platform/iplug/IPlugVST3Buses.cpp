// The wrapper's buses: one main audio input and one main audio output, made from the
// channel-I/O list, and the host's requests for other speaker arrangements.
//
// At initialise each bus takes the largest channel count of its side of the list. A request
// is accepted only for a pair of the list (counting the channels of the first input and the
// first output arrangement); a bus whose count changes is replaced by one named "Input" or
// "Output". No event bus, no side chain.
#include "platform/iplug/IPlugVST3.h"

#include "platform/vst3/ResultGuard.h"

#include "platform/vst3/TextFields.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr const char* kInitialInputName = "Main Input";
constexpr const char* kInputName = "Input";
constexpr const char* kOutputName = "Output";

bool IsDirection(BusDirection dir) { return dir == kInput || dir == kOutput; }

} // namespace

void IPlugVST3::BuildBuses()
{
    int in = 0, out = 0;
    for (const auto& [pairIn, pairOut] : channelPairs_) {
        in = std::max(in, pairIn);
        out = std::max(out, pairOut);
    }
    buses_[kInput] = Bus{in, kInitialInputName};
    buses_[kOutput] = Bus{out, kOutputName};
}

void IPlugVST3::DropBuses()
{
    buses_[kInput] = Bus{};
    buses_[kOutput] = Bus{};
}

bool IPlugVST3::IsListedPair(int inChannels, int outChannels) const
{
    return std::find(channelPairs_.begin(), channelPairs_.end(), std::make_pair(inChannels, outChannels))
           != channelPairs_.end();
}

int32 PLUGIN_API IPlugVST3::getBusCount(MediaType type, BusDirection dir)
{
    if (type != kAudio || !IsDirection(dir))
        return 0;
    ScopedLock lock(Mutex());
    return buses_[dir].channels > 0 ? 1 : 0;
}

tresult PLUGIN_API IPlugVST3::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus)
{
    if (type != kAudio || !IsDirection(dir) || index != 0)
        return kInvalidArgument;
    ScopedLock lock(Mutex());
    const Bus& ours = buses_[dir];
    if (ours.channels == 0)
        return kInvalidArgument;
    bus = BusInfo{};
    bus.mediaType = kAudio;
    bus.direction = dir;
    bus.channelCount = ours.channels;
    Utf8ToField(bus.name, ours.name);
    bus.busType = kMain;
    bus.flags = BusInfo::kDefaultActive;
    return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getRoutingInfo(RoutingInfo& /*inInfo*/, RoutingInfo& /*outInfo*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::activateBus(MediaType type, BusDirection dir, int32 index, TBool /*state*/)
{
    return ResultOf([&]() -> tresult {
        // The main buses are always processed; activation only has to be accepted.
        if (type != kAudio || !IsDirection(dir) || index != 0)
            return kInvalidArgument;
        return kResultOk;
    });
}

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts)
{
    return ResultOf([&]() -> tresult {
        if (numIns < 0 || numOuts < 0 || (numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr))
            return kInvalidArgument;
        // Without a first input and a first output there is no pair to look up.
        if (numIns < 1 || numOuts < 1)
            return kResultFalse;
        const int in = SpeakerArr::ChannelCount(inputs[0]);
        const int out = SpeakerArr::ChannelCount(outputs[0]);
        ScopedLock lock(Mutex());
        if (!initialized_ || !IsListedPair(in, out))
            return kResultFalse;
        if (buses_[kInput].channels != in)
            buses_[kInput] = Bus{in, kInputName};
        if (buses_[kOutput].channels != out)
            buses_[kOutput] = Bus{out, kOutputName};
        return numIns == 1 ? kResultOk : kResultFalse;
    });
}

tresult PLUGIN_API IPlugVST3::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
    if (!IsDirection(dir) || index != 0)
        return kInvalidArgument;
    ScopedLock lock(Mutex());
    if (buses_[dir].channels == 0)
        return kInvalidArgument;
    arr = SpeakerArr::ForChannelCount(buses_[dir].channels);
    return kResultOk;
}
