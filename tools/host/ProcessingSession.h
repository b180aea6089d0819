// One processing run of a plug-in instance, set up as a host does: bus arrangements, main
// buses activated, processing set-up, active and processing; then blocks through process()
// with host-owned buffers; processing stopped and deactivated at the end.
#pragma once

#include "platform/vst3/IAudioProcessor.h"
#include "tools/host/ParameterChanges.h"
#include "tools/host/PluginInstance.h"

#include <vector>

namespace tdl::host {

struct ProcessConfig {
    double sampleRate = 48000.0;
    Steinberg::int32 maxBlockSize = 512;
    // The channel count the host asks for on the main input and output: 1 (mono) or 2
    // (stereo). A plug-in that refuses it keeps its own layout, with a warning.
    Steinberg::int32 channels = 2;
    bool use64 = false; // 64-bit samples; the plug-in must support them
};

class ProcessingSession {
public:
    // Throws HostError when a set-up step fails; on success the plug-in is processing.
    ProcessingSession(PluginInstance& plugin, const ProcessConfig& config);
    // Stops processing if Finish() was not called; failures here only warn.
    ~ProcessingSession();
    ProcessingSession(const ProcessingSession&) = delete;
    ProcessingSession& operator=(const ProcessingSession&) = delete;

    Steinberg::int32 InputChannels() const { return busChannels_[0].empty() ? 0 : busChannels_[0][0]; }
    Steinberg::int32 OutputChannels() const { return busChannels_[1].empty() ? 0 : busChannels_[1][0]; }
    const ProcessConfig& Config() const { return config_; }

    // Copies n samples into main input channel ch, converting to the session's sample size.
    void SetInput(int ch, const double* samples, Steinberg::int32 n);
    // Copies n samples out of main output channel ch.
    void GetOutput(int ch, double* samples, Steinberg::int32 n) const;

    // Runs process() over the first n samples of the buffers (1 <= n <= maxBlockSize),
    // delivering the plug-in's pending parameter changes at offset 0 of the first block.
    // Allocates nothing. Throws HostError when the plug-in reports failure.
    void ProcessBlock(Steinberg::int32 n);

    // Hands what the plug-in reported in the last block's output parameter changes to the
    // instance's host view and controller (PluginInstance::ReceiveOutputChanges). Outside the
    // audio path: it may allocate.
    void DeliverOutputChanges() { plugin_.ReceiveOutputChanges(outputChanges_.get()); }

    // Stops processing and deactivates, checking both results.
    void Finish();

private:
    struct Bus {
        std::vector<std::vector<float>> samples32;
        std::vector<std::vector<double>> samples64;
        std::vector<float*> pointers32;
        std::vector<double*> pointers64;
    };

    void ArrangeBuses();
    void AllocateBuffers();
    void Stop(bool checked);

    PluginInstance& plugin_;
    ProcessConfig config_;
    std::vector<Steinberg::int32> busChannels_[2]; // [direction][bus]
    std::vector<Bus> buses_[2];
    std::vector<Steinberg::Vst::AudioBusBuffers> busBuffers_[2];
    IPtr<ParameterChanges> inputChanges_;
    IPtr<ParameterChanges> outputChanges_;
    Steinberg::Vst::ProcessContext context_ {};
    Steinberg::Vst::ProcessData data_ {};
    bool active_ = false;
    bool processing_ = false;
};

} // namespace tdl::host
