/*
 * Runs a plug-in's processor block by block for a host. The constructor checks the configuration,
 * arranges the buses, activates the main ones, sets up processing, allocates a buffer for every
 * channel of every bus, then activates the component and switches processing on; if any of this
 * throws, Stop undoes what had already started. Each ProcessBlock moves the pending parameter
 * changes into the input changes, restores the bus buffer structures, calls process and advances
 * the transport. SetInput and GetOutput copy samples to and from the main buses only. Finish stops
 * and throws on failure; the destructor only warns.
 */
#include "tools/host/ProcessingSession.h"

#include "tools/host/HostError.h"

#include <algorithm>
#include <string>

namespace tdl::host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Counts beyond these are taken for garbage rather than allocated.
constexpr int32 kMaxBuses = 16;
constexpr int32 kMaxBusChannels = 64;
// Bounds the per-channel allocation: a 64-bit channel of 1 << 20 samples takes 8 MiB.
constexpr int32 kMaxBlockSize = 1 << 20;
constexpr int32 kOutputPointsPerParameter = 16;
// A fixed tempo; together with 4/4 it determines the musical time the context reports.
constexpr double kTempoBpm = 120.0;

const char* DirectionName(BusDirection dir)
{
    return dir == kInput ? "input" : "output";
}

// setProcessing is optional for a plug-in: one that does not implement it processes anyway.
bool ProcessingSwitchOk(tresult result)
{
    return result == kResultOk || result == kNotImplemented;
}

} // namespace

ProcessingSession::ProcessingSession(PluginInstance& plugin, const ProcessConfig& config)
    : plugin_(plugin)
    , config_(config)
{
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(config.sampleRate > 0.0))
        throw HostError("the sample rate must be positive");
    if (config.maxBlockSize < 1 || config.maxBlockSize > kMaxBlockSize)
        throw HostError("the block size must be 1 to " + std::to_string(kMaxBlockSize));
    if (config.channels != 1 && config.channels != 2)
        throw HostError(
            "only mono and stereo can be asked for, not " + std::to_string(config.channels) + " channels");

    IAudioProcessor* processor = plugin.Processor();
    const int32 sampleSize = config.use64 ? kSample64 : kSample32;
    if (processor->canProcessSampleSize(sampleSize) != kResultTrue)
        throw HostError(
            std::string("the plug-in cannot process ") + (config.use64 ? "64" : "32") + "-bit samples");

    // Called before the try: nothing has been activated yet, so a throw there needs no Stop.
    ArrangeBuses();
    try {
        IComponent* component = plugin.Component();
        // Only the first bus in each direction is activated; any other buses still get buffers.
        Check(component->activateBus(kAudio, kInput, 0, 1), "activateBus(main input)");
        Check(component->activateBus(kAudio, kOutput, 0, 1), "activateBus(main output)");
        ProcessSetup setup { kRealtime, sampleSize, config.maxBlockSize, config.sampleRate };
        Check(processor->setupProcessing(setup), "setupProcessing");
        AllocateBuffers();
        Check(component->setActive(1), "setActive(true)");
        // Each flag is set right after its call succeeds, so Stop undoes exactly the steps that
        // took effect.
        active_ = true;
        const tresult started = processor->setProcessing(1);
        if (!ProcessingSwitchOk(started))
            throw HostError("setProcessing(true) failed: " + ResultText(started));
        processing_ = true;
    } catch (...) {
        // Stop(false) only warns, so the error rethrown is the one that ended the set-up.
        Stop(false);
        throw;
    }
}

ProcessingSession::~ProcessingSession()
{
    Stop(false);
}

void ProcessingSession::ArrangeBuses()
{
    IComponent* component = plugin_.Component();
    IAudioProcessor* processor = plugin_.Processor();
    std::vector<SpeakerArrangement> wanted[2];
    for (BusDirection dir : { kInput, kOutput }) {
        const int32 count = component->getBusCount(kAudio, dir);
        if (count < 1 || count > kMaxBuses)
            throw HostError("the plug-in reports " + std::to_string(count) + " audio " + DirectionName(dir)
                + " buses; an effect needs 1 to " + std::to_string(kMaxBuses));
        for (int32 i = 0; i < count; ++i) {
            // The main bus (index 0) asks for the configured mono or stereo layout. Other buses
            // keep the arrangement the processor reports, else one built from the bus's channel
            // count, else an empty one.
            SpeakerArrangement arrangement = SpeakerArr::ForChannelCount(config_.channels);
            if (i > 0 && processor->getBusArrangement(dir, i, arrangement) != kResultOk) {
                BusInfo info {};
                arrangement = component->getBusInfo(kAudio, dir, i, info) == kResultOk
                    ? SpeakerArr::ForChannelCount(info.channelCount)
                    : SpeakerArr::kEmpty;
            }
            wanted[dir].push_back(arrangement);
        }
    }
    const tresult arranged
        = processor->setBusArrangements(wanted[kInput].data(), static_cast<int32>(wanted[kInput].size()),
            wanted[kOutput].data(), static_cast<int32>(wanted[kOutput].size()));
    // A refusal is only a warning; the channel counts read back below are what the buffers are
    // sized by.
    if (arranged != kResultOk)
        Warn("the plug-in refused " + std::string(config_.channels == 1 ? "mono" : "stereo")
            + " main buses (setBusArrangements: " + ResultText(arranged) + "); using its own layout");

    for (BusDirection dir : { kInput, kOutput }) {
        for (std::size_t i = 0; i < wanted[dir].size(); ++i) {
            BusInfo info {};
            Check(component->getBusInfo(kAudio, dir, static_cast<int32>(i), info),
                std::string("getBusInfo(audio ") + DirectionName(dir) + " " + std::to_string(i) + ")");
            // A main bus with no channels is rejected because SetInput and GetOutput use it; other
            // buses may be empty.
            if (info.channelCount < 0 || info.channelCount > kMaxBusChannels
                || (i == 0 && info.channelCount == 0))
                throw HostError("the plug-in reports " + std::to_string(info.channelCount)
                    + " channels on audio " + DirectionName(dir) + " bus " + std::to_string(i));
            busChannels_[dir].push_back(info.channelCount);
        }
    }
}

void ProcessingSession::AllocateBuffers()
{
    const auto blockSize = static_cast<std::size_t>(config_.maxBlockSize);
    // Slots cover the larger of the pending count and the controller's parameter count, clamped to
    // 1 to 65536. Example: 3 pending changes and 40 parameters give 40 slots.
    int32 parameterSlots = static_cast<int32>(plugin_.PendingChanges().size());
    if (plugin_.Controller() != nullptr)
        parameterSlots = std::max(parameterSlots, plugin_.Controller()->getParameterCount());
    parameterSlots = std::clamp(parameterSlots, 1, 1 << 16);
    // Input queues hold one point each, since ProcessBlock sends a single value at offset 0.
    inputChanges_ = MakeHostObject<ParameterChanges>(parameterSlots, 1);
    outputChanges_ = MakeHostObject<ParameterChanges>(parameterSlots, kOutputPointsPerParameter);

    for (BusDirection dir : { kInput, kOutput }) {
        for (int32 channels : busChannels_[dir]) {
            Bus bus;
            for (int32 c = 0; c < channels; ++c) {
                if (config_.use64)
                    bus.samples64.emplace_back(blockSize, 0.0);
                else
                    bus.samples32.emplace_back(blockSize, 0.0f);
            }
            // Pointers are taken only after all the channels exist, so vector growth cannot move
            // their data; moving the bus into buses_ keeps the inner vectors' storage.
            for (auto& samples : bus.samples32)
                bus.pointers32.push_back(samples.data());
            for (auto& samples : bus.samples64)
                bus.pointers64.push_back(samples.data());
            buses_[dir].push_back(std::move(bus));
            // Left empty here; ProcessBlock fills each entry before every call.
            busBuffers_[dir].push_back(AudioBusBuffers {});
        }
    }

    data_.processMode = kRealtime;
    data_.symbolicSampleSize = config_.use64 ? kSample64 : kSample32;
    data_.numInputs = static_cast<int32>(busBuffers_[kInput].size());
    data_.numOutputs = static_cast<int32>(busBuffers_[kOutput].size());
    data_.inputs = busBuffers_[kInput].data();
    data_.outputs = busBuffers_[kOutput].data();
    data_.inputParameterChanges = inputChanges_.get();
    data_.outputParameterChanges = outputChanges_.get();
    data_.processContext = &context_;

    context_.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid
        | ProcessContext::kProjectTimeMusicValid | ProcessContext::kContTimeValid;
    context_.sampleRate = config_.sampleRate;
    context_.tempo = kTempoBpm;
    context_.timeSigNumerator = 4;
    context_.timeSigDenominator = 4;
}

void ProcessingSession::SetInput(int ch, const double* samples, int32 n)
{
    if (ch < 0 || ch >= InputChannels() || n < 0 || n > config_.maxBlockSize)
        throw HostError("input channel or sample count out of range");
    // Samples go to the first input bus; samples past n keep whatever an earlier block left there.
    Bus& bus = buses_[kInput][0];
    if (config_.use64)
        std::copy(samples, samples + n, bus.samples64[static_cast<std::size_t>(ch)].begin());
    else
        std::transform(samples, samples + n, bus.samples32[static_cast<std::size_t>(ch)].begin(),
            [](double s) { return static_cast<float>(s); });
}

void ProcessingSession::GetOutput(int ch, double* samples, int32 n) const
{
    if (ch < 0 || ch >= OutputChannels() || n < 0 || n > config_.maxBlockSize)
        throw HostError("output channel or sample count out of range");
    const Bus& bus = buses_[kOutput][0];
    if (config_.use64)
        std::copy_n(bus.samples64[static_cast<std::size_t>(ch)].begin(), n, samples);
    else
        std::copy_n(bus.samples32[static_cast<std::size_t>(ch)].begin(), n, samples);
}

void ProcessingSession::ProcessBlock(int32 n)
{
    if (n < 1 || n > config_.maxBlockSize)
        throw HostError(
            "block of " + std::to_string(n) + " samples outside 1.." + std::to_string(config_.maxBlockSize));
    // Output changes from the previous block are dropped here, so they must be read before the
    // next call.
    inputChanges_->Clear();
    outputChanges_->Clear();
    for (const ParameterChange& change : plugin_.PendingChanges()) {
        int32 queueIndex = 0;
        int32 pointIndex = 0;
        // A change that gets no queue is skipped silently, yet it is still removed from the
        // pending list below.
        if (IParamValueQueue* queue = inputChanges_->addParameterData(change.id, queueIndex))
            queue->addPoint(0, change.normalized, pointIndex);
    }
    plugin_.PendingChanges().clear();

    // Restored every block: a plug-in must not change them, but one that does cannot make the
    // host lose its buffers.
    for (BusDirection dir : { kInput, kOutput }) {
        for (std::size_t i = 0; i < busBuffers_[dir].size(); ++i) {
            Bus& bus = buses_[dir][i];
            AudioBusBuffers& buffers = busBuffers_[dir][i];
            buffers.numChannels = busChannels_[dir][i];
            buffers.silenceFlags = 0;
            if (config_.use64)
                buffers.channelBuffers64 = bus.pointers64.data();
            else
                buffers.channelBuffers32 = bus.pointers32.data();
        }
    }
    data_.inputs = busBuffers_[kInput].data();
    data_.outputs = busBuffers_[kOutput].data();
    data_.numSamples = n;
    // Musical time is counted in quarter notes: at 48000 Hz and 120 BPM, 96000 samples give 96000
    // / 48000 * 120 / 60 = 4, one 4/4 bar.
    context_.projectTimeMusic
        = static_cast<double>(context_.projectTimeSamples) / config_.sampleRate * kTempoBpm / 60.0;

    // Check throws on failure before the lines below run, so the transport advances only after a
    // successful block.
    Check(plugin_.Processor()->process(data_), "process");
    context_.projectTimeSamples += n;
    context_.continousTimeSamples += n;
}

void ProcessingSession::Finish()
{
    Stop(true);
}

void ProcessingSession::Stop(bool checked)
{
    // Each flag is cleared before its call. If Finish throws at setProcessing, the destructor
    // skips that step but still deactivates the component.
    const auto report = [checked](bool ok, tresult result, const char* call) {
        if (ok)
            return;
        if (checked)
            throw HostError(std::string(call) + " failed: " + ResultText(result));
        Warn(std::string(call) + " failed: " + ResultText(result));
    };
    if (processing_) {
        processing_ = false;
        const tresult stopped = plugin_.Processor()->setProcessing(0);
        report(ProcessingSwitchOk(stopped), stopped, "setProcessing(false)");
    }
    if (active_) {
        active_ = false;
        const tresult deactivated = plugin_.Component()->setActive(0);
        report(deactivated == kResultOk, deactivated, "setActive(false)");
    }
}

} // namespace tdl::host
