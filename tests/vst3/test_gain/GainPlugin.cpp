/*
 * Implements the gain plug-in as one reference-counted object that is component, audio processor
 * and edit controller at once. Two Values records hold the parameters. process() updates
 * processor_ from the last point of each parameter queue and then scales the first input bus into
 * the first output bus. The controller methods read and write only controller_. getState writes
 * processor_'s raw bytes, and setState and setComponentState read those same bytes back into
 * processor_ or controller_. A new instance starts with one reference, held by whoever called
 * CreateGainPlugin, and release() deletes it when the count reaches zero.
 */
#include "tests/vst3/test_gain/GainPlugin.h"

#include "platform/vst3/IAudioProcessor.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IEditController.h"
#include "platform/vst3/TextFields.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace tdl::test {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Plain parameter values: gain in dB from -60 to 12, and invert stored as exactly 0 or 1 by Apply.
struct Values {
    double gainDb = 0.0;
    double invert = 0.0; // 0 or 1

    // Linear factor 10^(dB/20), negated when inverted: 6 dB gives about 1.995, -60 dB gives 0.001,
    // and 0 dB inverted gives -1.
    double Factor() const { return std::pow(10.0, gainDb / 20.0) * (invert >= 0.5 ? -1.0 : 1.0); }
};

double GainToNormalized(double db)
{
    // Clamps to -60..12 dB, then maps that 72 dB range onto 0..1; for example, 0 dB gives 60/72,
    // about 0.833.
    return (std::clamp(db, kMinGainDb, kMaxGainDb) - kMinGainDb) / (kMaxGainDb - kMinGainDb);
}

double NormalizedToGain(double n)
{
    // Inverse of GainToNormalized with n clamped to 0..1; for example, 0.5 gives -60 + 72 × 0.5 =
    // -24 dB.
    return kMinGainDb + (kMaxGainDb - kMinGainDb) * std::clamp(n, 0.0, 1.0);
}

template <class Sample>
void Scale(
    AudioBusBuffers& in, AudioBusBuffers& out, Sample** inputs, Sample** outputs, int32 n, double factor)
{
    // Only channels present on both buses are written, so extra output channels keep whatever they
    // held.
    for (int32 c = 0; c < std::min(in.numChannels, out.numChannels); ++c)
        for (int32 i = 0; i < n; ++i)
            outputs[c][i] = static_cast<Sample>(inputs[c][i] * factor);
}

class GainPlugin final : public IComponent, public IAudioProcessor, public IEditController {
public:
    // Answers FUnknown, IPluginBase and IComponent through the IComponent base, so those three IDs
    // yield the same pointer; this avoids the ambiguity of two IPluginBase bases.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (obj == nullptr)
            return kInvalidArgument;
        *obj = nullptr;
        if (TuidEquals(iid, FUnknown::iid) || TuidEquals(iid, IPluginBase::iid)
            || TuidEquals(iid, IComponent::iid))
            *obj = static_cast<IComponent*>(this);
        else if (TuidEquals(iid, IAudioProcessor::iid))
            *obj = static_cast<IAudioProcessor*>(this);
        else if (TuidEquals(iid, IEditController::iid))
            *obj = static_cast<IEditController*>(this);
        if (*obj == nullptr)
            return kNoInterface;
        // Each successful query hands out a new reference that the caller must release.
        addRef();
        return kResultOk;
    }
    uint32 PLUGIN_API addRef() override { return ++refCount_; }
    uint32 PLUGIN_API release() override
    {
        // The decremented value is kept in a local because after delete this no member may be
        // touched.
        const uint32 remaining = --refCount_;
        if (remaining == 0)
            delete this;
        return remaining;
    }

    // One override serves both IComponent's and IEditController's IPluginBase methods, since both
    // inherit the same signatures.
    tresult PLUGIN_API initialize(FUnknown*) override { return kResultOk; }
    tresult PLUGIN_API terminate() override { return kResultOk; }

    // IComponent
    tresult PLUGIN_API getControllerClassId(TUID) override { return kNotImplemented; }
    tresult PLUGIN_API setIoMode(IoMode) override { return kResultOk; }
    // One audio bus in each direction and no event buses.
    int32 PLUGIN_API getBusCount(MediaType type, BusDirection) override { return type == kAudio ? 1 : 0; }
    tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override
    {
        // Only audio bus 0 exists; any other type or index is rejected.
        if (type != kAudio || index != 0)
            return kInvalidArgument;
        bus.mediaType = kAudio;
        bus.direction = dir;
        bus.channelCount = SpeakerArr::ChannelCount(SpeakerArr::kStereo);
        Utf8ToField(bus.name, dir == kInput ? "Input" : "Output");
        bus.busType = kMain;
        bus.flags = BusInfo::kDefaultActive;
        return kResultOk;
    }
    tresult PLUGIN_API getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }
    tresult PLUGIN_API activateBus(MediaType type, BusDirection, int32 index, TBool) override
    {
        return type == kAudio && index == 0 ? kResultOk : kInvalidArgument;
    }
    tresult PLUGIN_API setActive(TBool) override { return kResultOk; }
    // Serves both IComponent::setState and IEditController::setComponentState: the state is
    // the two plain values as doubles.
    tresult PLUGIN_API setState(IBStream* state) override { return ReadValues(state, processor_); }
    tresult PLUGIN_API getState(IBStream* state) override
    {
        int32 written = 0;
        // Writes processor_'s raw bytes (two doubles); a null stream, a failed write or a short
        // write all give kResultFalse.
        if (state == nullptr || state->write(&processor_, sizeof processor_, &written) != kResultOk
            || written != static_cast<int32>(sizeof processor_))
            return kResultFalse;
        return kResultOk;
    }

    // IAudioProcessor: stereo only.
    tresult PLUGIN_API setBusArrangements(
        SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs, int32 numOuts) override
    {
        // Accepts exactly one stereo input and one stereo output; the count checks come first, so
        // inputs[0] and outputs[0] are only read when they exist.
        const bool stereo = numIns == 1 && numOuts == 1 && inputs[0] == SpeakerArr::kStereo
            && outputs[0] == SpeakerArr::kStereo;
        return stereo ? kResultOk : kResultFalse;
    }
    tresult PLUGIN_API getBusArrangement(BusDirection, int32 index, SpeakerArrangement& arr) override
    {
        if (index != 0)
            return kInvalidArgument;
        arr = SpeakerArr::kStereo;
        return kResultOk;
    }
    tresult PLUGIN_API canProcessSampleSize(int32 size) override
    {
        return size == kSample32 || size == kSample64 ? kResultTrue : kResultFalse;
    }
    uint32 PLUGIN_API getLatencySamples() override { return 0; }
    tresult PLUGIN_API setupProcessing(ProcessSetup&) override { return kResultOk; }
    tresult PLUGIN_API setProcessing(TBool) override { return kResultOk; }
    tresult PLUGIN_API process(ProcessData& data) override
    {
        // Parameter changes are applied before any audio. Only each queue's last point counts and
        // its offset is ignored, so the whole block uses the final value.
        if (IParameterChanges* changes = data.inputParameterChanges) {
            for (int32 q = 0; q < changes->getParameterCount(); ++q) {
                IParamValueQueue* queue = changes->getParameterData(q);
                int32 offset = 0;
                ParamValue value = 0;
                // With an empty queue the index is -1; any result other than kResultOk skips that
                // queue.
                if (queue == nullptr
                    || queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
                    continue;
                // Apply's false for an unknown ID is ignored here, so unknown parameters are
                // dropped.
                Apply(processor_, queue->getParameterId(), value);
            }
        }
        // A call with no samples still applies its parameter changes and then returns before any
        // bus is touched.
        if (data.numSamples == 0)
            return kResultOk;
        if (data.numInputs < 1 || data.numOutputs < 1)
            return kInvalidArgument;
        AudioBusBuffers& in = data.inputs[0];
        AudioBusBuffers& out = data.outputs[0];
        // The symbolic sample size picks between the 64-bit and 32-bit channel pointers of the
        // same buses.
        if (data.symbolicSampleSize == kSample64)
            Scale(in, out, in.channelBuffers64, out.channelBuffers64, data.numSamples, processor_.Factor());
        else
            Scale(in, out, in.channelBuffers32, out.channelBuffers32, data.numSamples, processor_.Factor());
        return kResultOk;
    }
    uint32 PLUGIN_API getTailSamples() override { return kNoTail; }

    // IEditController
    tresult PLUGIN_API setComponentState(IBStream* state) override { return ReadValues(state, controller_); }
    int32 PLUGIN_API getParameterCount() override { return 2; }
    tresult PLUGIN_API getParameterInfo(int32 index, ParameterInfo& info) override
    {
        // Index 0 is Gain and index 1 is Invert; the IDs are 7 and 3, so index and ID differ.
        if (index < 0 || index > 1)
            return kInvalidArgument;
        // Resetting first leaves every field not set below at zero.
        info = ParameterInfo {};
        const bool gain = index == 0;
        info.id = gain ? kGainParamId : kInvertParamId;
        Utf8ToField(info.title, gain ? "Gain" : "Invert");
        Utf8ToField(info.shortTitle, gain ? "Gain" : "Inv");
        Utf8ToField(info.units, gain ? "dB" : "");
        // One step makes Invert a two-state toggle; zero steps leaves Gain continuous.
        info.stepCount = gain ? 0 : 1;
        info.defaultNormalizedValue = gain ? GainToNormalized(0.0) : 0.0;
        info.flags = ParameterInfo::kCanAutomate;
        return kResultOk;
    }
    tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue n, String128 text) override
    {
        // Formats gain in dB with two decimals (n = 0.5 gives "-24.00") and invert as On at 0.5
        // and above, else Off.
        char buffer[32];
        if (id == kGainParamId)
            std::snprintf(buffer, sizeof buffer, "%.2f", NormalizedToGain(n));
        else if (id == kInvertParamId)
            std::snprintf(buffer, sizeof buffer, "%s", n >= 0.5 ? "On" : "Off");
        else
            return kInvalidArgument;
        Utf8ToField(text, 128, buffer);
        return kResultOk;
    }
    tresult PLUGIN_API getParamValueByString(ParamID, TChar*, ParamValue&) override
    {
        return kNotImplemented;
    }
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue n) override
    {
        // Any ID other than gain is treated as Invert and snapped to 0 or 1.
        return id == kGainParamId ? NormalizedToGain(n) : (n >= 0.5 ? 1.0 : 0.0);
    }
    ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plain) override
    {
        // Gain maps -60..12 dB linearly to 0..1 (-24 dB gives 0.5); Invert's plain value passes
        // through unchanged.
        return id == kGainParamId ? (plain - kMinGainDb) / (kMaxGainDb - kMinGainDb) : plain;
    }
    ParamValue PLUGIN_API getParamNormalized(ParamID id) override
    {
        // Reads controller_ only; any ID other than gain returns the invert value.
        return id == kGainParamId ? GainToNormalized(controller_.gainDb) : controller_.invert;
    }
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override
    {
        // Changes controller_ only; the processor follows only through process() parameter changes
        // or setState.
        return Apply(controller_, id, value) ? kResultOk : kInvalidArgument;
    }
    tresult PLUGIN_API setComponentHandler(IComponentHandler*) override { return kResultOk; }
    IPlugView* PLUGIN_API createView(FIDString) override { return nullptr; }

private:
    // Shared by process() on processor_ and setParamNormalized on controller_; invert is snapped
    // to 0 or 1 at the 0.5 threshold.
    static bool Apply(Values& values, ParamID id, ParamValue n)
    {
        if (id == kGainParamId)
            values.gainDb = NormalizedToGain(n);
        else if (id == kInvertParamId)
            values.invert = n >= 0.5 ? 1.0 : 0.0;
        else
            return false;
        return true;
    }

    static tresult ReadValues(IBStream* state, Values& values)
    {
        // Reads into a temporary, so a failed or short read leaves the target values unchanged.
        Values read;
        int32 count = 0;
        if (state == nullptr || state->read(&read, sizeof read, &count) != kResultOk
            || count != static_cast<int32>(sizeof read))
            return kResultFalse;
        values = read;
        return kResultOk;
    }

    // Starts at 1 for the reference that CreateGainPlugin hands to its caller.
    std::atomic<uint32> refCount_ { 1 };
    // Values the audio path uses, changed only by process() and setState.
    Values processor_;
    // Values the controller reports and edits, changed by setParamNormalized and
    // setComponentState.
    Values controller_;
};

} // namespace

FUnknown* CreateGainPlugin(void*)
{
    // Returned through the IComponent base so the FUnknown pointer matches what queryInterface
    // gives for FUnknown; the context is unused.
    return static_cast<IComponent*>(new GainPlugin);
}

} // namespace tdl::test
