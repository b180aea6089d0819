// Drives the built TarvixDuskline bundle as a host does, with the host's own loading code,
// plus hand-made process() calls for what a processing session does not do: blocks of any
// length, blocks without buffers, changes inside empty blocks, a chosen transport.
#pragma once

#include "tools/host/ParameterChanges.h"
#include "tools/host/PluginInstance.h"
#include "tools/host/VstModule.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace bundle_test {

using namespace Steinberg;
using namespace Steinberg::Vst;
using tdl::host::IPtr;
using tdl::host::PluginInstance;
using tdl::host::VstModule;

inline constexpr const char* kBundlePath = TDL_PLUGIN_BUNDLE;
inline constexpr int32 kPluginParams = 44;
inline constexpr ParamID kHostBypassId = 44;
// Parameters the tests drive by ID.
inline constexpr ParamID kHiPassFreqId = 0;
inline constexpr ParamID kDyn1TypeId = 23;
inline constexpr ParamID kRoutingId = 34;
inline constexpr ParamID kInputGainId = 35;
inline constexpr ParamID kAutoInputGainId = 41;
inline constexpr ParamID kBypassId = 43;

struct ProcessingSetup {
    double sampleRate = 48000.0;
    int32 maxBlock = 512;
    int channels = 2; // main input and output, 1 or 2
    bool use64 = false;
};

// Arranges the main buses, sets up, activates and starts processing; the steps must succeed.
void StartProcessing(PluginInstance& plugin, const ProcessingSetup& setup);
void StopProcessing(PluginInstance& plugin);

// Sets each title to its plain value through the controller, as the host's --set does.
void SetPlain(PluginInstance& plugin, const char* title, double plain);

// A parameter-change set with one point per parameter at offset 0, and room for three more
// points in each queue.
IPtr<tdl::host::ParameterChanges> MakeChanges(std::initializer_list<std::pair<ParamID, double>> changes);

// Host-owned buffers of one main input and one main output bus, and the process() call over
// them. The transport plays unless the context says otherwise or is left out.
class HostBlock {
public:
    HostBlock(int channels, int32 capacity, bool use64);

    void SetInput(int c, const double* samples, int32 n);
    double Output(int c, int32 i) const;

    // process() over the first n samples.
    tresult Run(IAudioProcessor* processor, int32 n, IParameterChanges* changes = nullptr);
    // process() of 0 samples without any buffers, as hosts flush parameter changes.
    static tresult RunEmpty(IAudioProcessor* processor, IParameterChanges* changes);

    ProcessContext context{};
    bool withContext = true;
    // Where the plug-in reports the values it set itself during the block; null for none.
    IParameterChanges* outputChanges = nullptr;
    // The output bus's silence flags after the last Run (every bit set before the call).
    uint64 outputSilenceFlags = 0;

private:
    int channels_;
    bool use64_;
    std::vector<std::vector<float>> in32_, out32_;
    std::vector<std::vector<double>> in64_, out64_;
    std::vector<float*> inPtr32_, outPtr32_;
    std::vector<double*> inPtr64_, outPtr64_;
};

// A deterministic test signal: a sine per channel with a little noise, at -6 dBFS.
std::vector<double> TestSignal(int channel, std::int64_t frames, double sampleRate);

// Both channels of the test signal over n frames, set as the input of a two-channel block and
// returned for comparison with its output.
struct StereoSignal {
    std::vector<double> left, right;
};
StereoSignal SetStereoTestInput(HostBlock& block, int32 n, double sampleRate);

} // namespace bundle_test
