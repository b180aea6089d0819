// The framework's plug-in base: parameter records, per-instance lock, sample rate and block
// size, channel layout, transport, the attached editor and the saved-state reader and writer.
// The per-format wrappers derive from it and drive it; the plug-in class overrides its five
// virtual operations.
#pragma once

#include "platform/iplug/ByteChunk.h"
#include "platform/iplug/IGraphicsLink.h"
#include "platform/iplug/IParam.h"
#include "platform/iplug/TransportInfo.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Identity values a plug-in hands to the framework's base constructor.
struct PlugIdentity {
    int paramCount = 0;
    const char* channelIOList = "";
    int presetCount = 0;
    const char* effectName = "";
    const char* productName = "";
    const char* makerName = "";
    int version = 0;
    int uniqueId = 0;
    int makerId = 0;
    int latency = 0;
    bool midiIn = false;
    bool stateChunks = false;
    bool instrument = false;
    int sideChainChannels = 0;
};

// Per-format instance information; it carries nothing in the formats built here.
struct IPlugInstanceInfo {};

class IPlugBase {
public:
    static constexpr double kDefaultSampleRate = 44100.0;
    static constexpr int kDefaultMaxBlockSize = 1024;

    IPlugBase(const PlugIdentity& identity, IPlugInstanceInfo info);
    IPlugBase(const IPlugBase&) = delete;
    IPlugBase& operator=(const IPlugBase&) = delete;

    // Virtual operations, in the order of the virtual table.
    virtual ~IPlugBase();
    // Brings everything rate-dependent up to date with SampleRate(); called under the lock.
    virtual void PrepareForSampleRate() {}
    // Reacts to a new value of parameter paramIdx; called under the lock.
    virtual void ApplyParameterChange(int /*paramIdx*/) {}
    // Processes one block: inputs and outputs are two channel pointers each; under the lock.
    virtual void ProcessStereoBlock(double** inputs, double** outputs, int nFrames);
    // Appends the state to chunk (the parameter chunk). False when the chunk cannot grow.
    virtual bool SerializeState(ByteChunk& chunk);
    // Restores the state from chunk starting at startPos; returns the position after the last
    // value read, or -1 when the data ended early.
    virtual int UnserializeState(const ByteChunk& chunk, int startPos);

    // What the plug-in changes on its own, for the format wrapper to tell the host; both are
    // called under the lock. A parameter value the plug-in stored itself (while processing):
    virtual void InformHostOfParamChange(int /*paramIdx*/) {}
    // Parameter ranges or the values they display were re-defined; the host must read every
    // parameter again:
    virtual void InformHostOfParamRedefinition() {}

    // Starts every module from rest, as a freshly set-up instance: filter, envelope,
    // oversampler and meter histories cleared, settings kept. Runs under the lock after every
    // sample-rate set-up, when a host activates the instance and when a host bypass ends.
    // Real-time safe: it allocates nothing.
    virtual void Reset() { }

    // Parameters.
    int NParams() const { return static_cast<int>(params_.size()); }
    // The record at an index, or nullptr outside 0..NParams()-1.
    IParam* GetParam(int paramIdx);
    const IParam* GetParam(int paramIdx) const;

    // The per-instance lock: re-entrant, held around processing, parameter changes,
    // sample-rate set-up and state save and restore.
    std::recursive_mutex& Mutex() const { return mutex_; }
    using ScopedLock = std::lock_guard<std::recursive_mutex>;

    // Host and wrapper entry points; each takes the lock.
    // Stores a value from a normalised position, applies it and shows it in the editor.
    void SetParameterFromHost(int paramIdx, double normalized);
    // Stores the host's processing set-up, runs PrepareForSampleRate and then Reset.
    void SetupProcessing(double sampleRate, int maxBlockSize);
    // Whether SetupProcessing has run to its end: until then no module has been set up for a
    // rate, and the wrappers write silence instead of calling ProcessStereoBlock.
    bool IsSetUp() const { return setUp_.load(std::memory_order_relaxed); }
    // The one way every format's audio reaches ProcessStereoBlock: with denormal numbers
    // flushed to zero for the call's span (the thread's previous setting restored after).
    // Called by the wrappers under the lock.
    void ProcessBlock(double** inputs, double** outputs, int nFrames);

    // Editor entry points (the user-edit path): each takes the lock; the host is told.
    void EditorBeginParamEdit(int paramIdx);
    void EditorSetParam(int paramIdx, double normalized);
    void EditorEndParamEdit(int paramIdx);

    // Pushes a parameter value into every editor control bound to it. The value is given in
    // the parameter's own unit unless normalized is true. No effect without an editor.
    void PushParamToEditor(int paramIdx, double value, bool normalized = false);
    // Sets a control's value by control index (meters); no effect without an editor.
    void SetEditorControlValue(int controlIdx, double normalizedValue);
    void MarkEditorDirty();
    // Takes ownership of the editor, pushes every parameter's position into its controls.
    void AttachGraphics(IGraphicsLink* graphics);
    IGraphicsLink* Graphics() const { return graphics_.get(); }
    // The claim on the one editor window an instance may have open at a time, whatever the
    // host format: false while another window holds it. Made by the window's opener on the
    // host's user-interface thread, and released when that window closes.
    bool ClaimEditorWindow();
    void ReleaseEditorWindow();

    // Sample rate (44100 until the host sets one) and the largest block the host announced.
    double SampleRate() const { return sampleRate_.load(std::memory_order_relaxed); }
    void SetSampleRate(double rate) { sampleRate_.store(rate, std::memory_order_relaxed); }
    int MaxBlockSize() const { return maxBlockSize_.load(std::memory_order_relaxed); }
    void SetMaxBlockSize(int frames);

    // Channel counts the wrapper reports for the current layout.
    int NInChannels() const { return inChannels_.load(std::memory_order_relaxed); }
    int NOutChannels() const { return outChannels_.load(std::memory_order_relaxed); }
    void SetChannelCounts(int in, int out);

    // The framework's time-information operation: fills t from the host's last report.
    void GetTime(TransportInfo* t) const { *t = hostTransport_; }
    // The wrapper stores the host's transport here at the start of each block (under the lock).
    void SetHostTransport(const TransportInfo& t) { hostTransport_ = t; }

    // Writes the parameter chunk: 8 little-endian bytes per value in index order.
    bool SerializeParams(ByteChunk& chunk);
    // Reads parameter values from startPos: present values are clamped into range (a NaN keeps
    // the current value), the first missing one becomes 0 clamped, later ones keep theirs; then
    // applies every parameter in index order. Returns the position after the last value, or -1.
    int UnserializeParams(const ByteChunk& chunk, int startPos);

    const PlugIdentity& Identity() const { return identity_; }
    const std::string& EffectName() const { return effectName_; }
    const std::string& MakerName() const { return makerName_; }
    const std::string& ChannelIOList() const { return channelIOList_; }
    // (input, output) channel counts of the channel-I/O list, in list order: pieces separated by
    // single spaces, each read as "%d-%d"; a piece without two integers is skipped.
    static std::vector<std::pair<int, int>> ParseChannelIOList(const char* list);
    // The largest input and the largest output count among the pairs ((0, 0) for none): the
    // channels a wrapper gives the plug-in, whatever layout the host runs.
    static std::pair<int, int> WidestChannelPair(const std::vector<std::pair<int, int>>& pairs);

protected:
    // Host notifications of the editor's edits; the format wrappers override them.
    virtual void NotifyHostBeginEdit(int /*paramIdx*/) {}
    virtual void NotifyHostParamValue(int /*paramIdx*/, double /*normalized*/) {}
    virtual void NotifyHostEndEdit(int /*paramIdx*/) {}

private:
    PlugIdentity identity_;
    std::string effectName_, productName_, makerName_, channelIOList_;
    std::vector<IParam> params_;
    mutable std::recursive_mutex mutex_;
    std::unique_ptr<IGraphicsLink> graphics_;
    std::atomic<bool> editorWindowOpen_ { false };
    std::atomic<double> sampleRate_{kDefaultSampleRate};
    std::atomic<int> maxBlockSize_{kDefaultMaxBlockSize};
    std::atomic<bool> setUp_ { false };
    std::atomic<int> inChannels_{2};
    std::atomic<int> outChannels_{2};
    TransportInfo hostTransport_;
};
