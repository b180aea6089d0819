// The framework's VST3 wrapper: one object that is at once the plug-in's component, audio
// processor and edit controller (and a connection point that needs no messages), turning
// the host's VST3 calls into IPlugBase operations. The plug-in class derives from it.
//
// Threads: the host's audio thread calls process(); its other threads call the rest. Every
// call that touches parameters, buses, the set-up or the state takes the per-instance lock,
// so none of them overlaps a block. The audio path allocates nothing: its buffers are sized
// by setupProcessing, and longer blocks are processed in pieces of that size.
#pragma once

#include "platform/iplug/IPlugBase.h"
#include "platform/iplug/StereoBlockBuffers.h"
#include "platform/vst3/IAudioProcessor.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IConnectionPoint.h"
#include "platform/vst3/IEditController.h"

#include <atomic>
#include <utility>
#include <vector>

class IPlugVST3 : public IPlugBase,
                  public Steinberg::Vst::IComponent,
                  public Steinberg::Vst::IAudioProcessor,
                  public Steinberg::Vst::IEditController,
                  public Steinberg::Vst::IConnectionPoint {
public:
    using tresult = Steinberg::tresult;
    using int32 = Steinberg::int32;
    using uint32 = Steinberg::uint32;
    using TBool = Steinberg::TBool;
    using ParamID = Steinberg::Vst::ParamID;
    using ParamValue = Steinberg::Vst::ParamValue;

    // Bytes the host-bypass value adds to the parameter chunk in the saved state.
    static constexpr int kHostBypassBytes = 4;

    // The object starts with one reference, owned by its creator; the last release deletes it
    // through the virtual destructor, so the whole plug-in object goes.
    IPlugVST3(const PlugIdentity& identity, IPlugInstanceInfo info);
    ~IPlugVST3() override;

    // The host bypass is the parameter after the plug-in's own (ID NParams()): while it is
    // on, process() copies input to output without calling the plug-in.
    ParamID HostBypassParamId() const { return static_cast<ParamID>(NParams()); }
    bool HostBypass() const { return hostBypass_.load(std::memory_order_relaxed); }

    // FUnknown. FUnknown and IPluginBase resolve to the IComponent interface.
    tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;

    // IPluginBase, shared by component and controller. initialize builds the buses from the
    // channel-I/O list; terminate drops them and the component handler; the pair may repeat.
    tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    tresult PLUGIN_API terminate() override;

    // IComponent. getState and setState serve IEditController's state calls too (the same
    // signature): the controller's state is the component's.
    tresult PLUGIN_API getControllerClassId(Steinberg::TUID classId) override;
    tresult PLUGIN_API setIoMode(Steinberg::Vst::IoMode mode) override;
    int32 PLUGIN_API getBusCount(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) override;
    tresult PLUGIN_API getBusInfo(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir, int32 index,
                                  Steinberg::Vst::BusInfo& bus) override;
    tresult PLUGIN_API getRoutingInfo(Steinberg::Vst::RoutingInfo& inInfo,
                                      Steinberg::Vst::RoutingInfo& outInfo) override;
    tresult PLUGIN_API activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir, int32 index,
                                   TBool state) override;
    tresult PLUGIN_API setActive(TBool state) override;
    // Restores the parameter chunk, then the host-bypass value (see IPlugVST3State.cpp).
    tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
    // Writes the parameter chunk followed by the 4-byte host-bypass value.
    tresult PLUGIN_API getState(Steinberg::IBStream* state) override;

    // IAudioProcessor.
    tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, int32 numIns,
                                          Steinberg::Vst::SpeakerArrangement* outputs, int32 numOuts) override;
    tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection dir, int32 index,
                                         Steinberg::Vst::SpeakerArrangement& arr) override;
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
    uint32 PLUGIN_API getLatencySamples() override;
    // Sizes the block buffers, then IPlugBase::SetupProcessing (which runs
    // PrepareForSampleRate). Not real-time.
    tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    tresult PLUGIN_API setProcessing(TBool state) override;
    // Applies the host's parameter changes (the last point of each queue), even in a block of
    // no samples, then the transport, then the block; sets the output's silence flags of the
    // channels that came out all zero. Before setupProcessing the block is silence and the
    // plug-in is not called. Real-time safe.
    tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    uint32 PLUGIN_API getTailSamples() override;

    // IEditController. Parameter IDs are the parameter indices, then the host bypass.
    // setComponentState is a full restore: this object is its own component.
    tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) override;
    int32 PLUGIN_API getParameterCount() override;
    tresult PLUGIN_API getParameterInfo(int32 paramIndex, Steinberg::Vst::ParameterInfo& info) override;
    tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                             Steinberg::Vst::String128 string) override;
    tresult PLUGIN_API getParamValueByString(ParamID id, Steinberg::TChar* string,
                                             ParamValue& valueNormalized) override;
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
    ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) override;
    ParamValue PLUGIN_API getParamNormalized(ParamID id) override;
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
    tresult PLUGIN_API setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;
    // The editor view for the name "editor" (IPlugVST3View), with one reference for the
    // host; null for other names, without an editor, or on a platform without a window layer.
    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

    // Asks the host, through its component handler, to read the parameters again when the
    // plug-in has re-defined ranges or displayed values since the last request. User-interface
    // thread only, never the audio thread: the controller calls below make it on the host's
    // behalf, and an editor view's timer may call it too.
    void DeliverPendingRestart();

    // IConnectionPoint: component and controller are one object, so there is nothing to
    // exchange; every call succeeds and does nothing.
    tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) override;
    tresult PLUGIN_API disconnect(Steinberg::Vst::IConnectionPoint* other) override;
    tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override;

    // For the editor view (IPlugVST3Editor.cpp), on the host's user-interface thread: the
    // context the host passed to initialize (null outside initialize..terminate).
    Steinberg::FUnknown* HostContext() const { return hostContext_; }

    // The plug-in's own changes: a value set while processing goes out with the block's
    // output parameter changes (or, outside processing, as a values-changed restart); a
    // re-definition becomes a restart request for DeliverPendingRestart.
    void InformHostOfParamChange(int paramIdx) override;
    void InformHostOfParamRedefinition() override;

protected:
    // The editor's edits go to the host's component handler, when one is set.
    void NotifyHostBeginEdit(int paramIdx) override;
    void NotifyHostParamValue(int paramIdx, double normalized) override;
    void NotifyHostEndEdit(int paramIdx) override;

private:
    struct Bus {
        int channels = 0; // 0: the bus does not exist (before initialize)
        const char* name = "";
    };

    // Buses (IPlugVST3Buses.cpp); under the lock.
    void BuildBuses();
    void DropBuses();
    bool IsListedPair(int inChannels, int outChannels) const;

    // Parameters (IPlugVST3Params.cpp). Stores a normalised value from the host (a parameter
    // or the host bypass) and applies it; false for an unknown ID or a value that is not a
    // number.
    bool SetNormalizedFromHost(ParamID id, ParamValue normalized);
    void ApplyHostChanges(Steinberg::Vst::IParameterChanges* changes);

    // Writes the values the plug-in set itself during the block to the host's output
    // changes, at offset 0. Under the lock; allocates nothing.
    void ReportPlugChanges(Steinberg::Vst::IParameterChanges* outputChanges);

    // State (IPlugVST3State.cpp).
    tresult RestoreState(Steinberg::IBStream* state);

    // Processing (IPlugVST3Process.cpp); under the lock.
    template <class Sample> void ProcessPieces(Steinberg::Vst::ProcessData& data);
    template <class Sample> void CopyThrough(Steinberg::Vst::ProcessData& data);

    std::atomic<uint32> refCount_{1};
    std::atomic<bool> hostBypass_{false};
    bool initialized_ = false;
    std::vector<std::pair<int, int>> channelPairs_; // the channel-I/O list, in order
    Bus buses_[2];                                  // [BusDirection]
    Steinberg::Vst::IComponentHandler* componentHandler_ = nullptr; // holds a reference
    Steinberg::FUnknown* hostContext_ = nullptr; // holds a reference

    // The plug-in's own changes for the host: per parameter, set during the current block
    // (audio thread, under the lock); and the restart flags not yet delivered.
    bool processing_ = false;
    // The last block went past the plug-in under the host bypass; the next one it processes
    // starts every module from rest (audio thread, under the lock).
    bool bypassedLastBlock_ = false;
    std::vector<char> plugChanged_;
    std::atomic<int32> pendingRestart_{0};

    // The block buffers, sized by setupProcessing: the double copies of the host's 32-bit
    // channels, the plug-in's outputs that reach no host channel, and silence for inputs the
    // host does not supply (the mono layout's second channel).
    StereoBlockBuffers blockBuffers_;
};
