// The plug-in class: one object per plug-in instance. It holds every processing module by
// value, the meter state, the chain order, the editor record and the two automatic-gain
// trackers, defines the 44 parameters and runs each block through the chain.
//
// Threads: the framework calls every virtual operation under the per-instance lock (the
// lock is re-entrant; the chain runs the parameter handler inside the locked block). The
// audio path allocates nothing for blocks up to the largest block size announced at set-up.
// Meter values reach the editor's controls through the framework's control-value operation.
#pragma once

#include "core/DbGainMemo.h"
#include "core/Meters.h"
#include "core/ParamIndex.h"
#include "core/TarvixDusklineBase.h"
#include "dsp/AutoGainDetector.h"
#include "dsp/Expander.h"
#include "dsp/VCACompressor.h"
#include "dsp/VintageFETCompressor.h"
#include "dsp/VintageOptoCompressor.h"
#include "dsp/analog_eq.h"
#include "editor/EditorLayout.h"
#include "platform/iplug/TransportInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TarvixDuskline : public TarvixDusklineBase {
public:
    // Only CreateTarvixDuskline builds the object; it is large and never copied or moved.
    explicit TarvixDuskline(IPlugInstanceInfo info);
    TarvixDuskline(const TarvixDuskline&) = delete;
    TarvixDuskline& operator=(const TarvixDuskline&) = delete;

    // Frees the editor record (its panels refer to controls the base's graphics context owns
    // and deletes afterwards), then the modules with the object.
    ~TarvixDuskline() override;

    // Brings VU ballistics, the equaliser, all eight dynamics modules and both trackers up to
    // the framework's sample rate (truncated to whole Hz), and sizes the block buffers for
    // MaxBlockSize(). Not real-time.
    void PrepareForSampleRate() override;
    // Turns the stored value of one parameter into module settings, chain order, gains and
    // editor state, then hands the equaliser its targets. An index outside 0..43 only does
    // the latter. Real-time safe for every index but the two dynamics types (which
    // re-define parameter records).
    void ApplyParameterChange(int paramIdx) override;
    // The block chain: transport check, automatic and fixed input gain, input meters, phase
    // reverse, denormal offset, the three slots in routing order, automatic and fixed output
    // gain (all skipped by "Bypass" from phase reverse on), output meters, meter hand-off.
    // Non-finite input samples enter the chain as 0. nFrames < 1 returns at once.
    void ProcessStereoBlock(double** inputs, double** outputs, int nFrames) override;
    // Applies both dynamics types first, so that attack and release land in the saved types'
    // ranges, then reads and applies all 44 values (out-of-range values clamped, a NaN keeps
    // the current value). Returns the position after the last value, or -1 when the data
    // ended early.
    int UnserializeState(const ByteChunk& chunk, int startPos) override;
    // Starts every module of the chain from rest (filter, envelope and oversampler histories
    // cleared) and the meters and gain-reduction values from zero, as a freshly set-up
    // instance; every setting stays. Real-time safe.
    void Reset() override;

    // Hands the equaliser the targets of parameters 0..14 at its own sample rate.
    void ApplyEqParameters();
    // Runs dynamics slot 0 or 1 in place over nFrames stereo frames: switch, input gain, VU,
    // the module of the slot's type, output gain, VU, and the slot's meters.
    void ProcessDynamicsSlot(double* buffer, int nFrames, int slot);
    // The same for the equaliser, which has no gain-reduction meter.
    void ProcessEqSlot(double* buffer, int nFrames);

    // The object's state. Public so that the framework's wrappers and the tests can read it;
    // only the operations above write it.
    analog_eq equaliser;
    VCACompressor vcaCompressors[2];
    VintageFETCompressor fetCompressors[2];
    VintageOptoCompressor optoCompressors[2];
    Expander expanders[2];
    VuFollower inputVu;
    VuFollower outputVu;
    VuFollower dynInputVu[2];
    VuFollower dynOutputVu[2];
    VuFollower eqInputVu;
    VuFollower eqOutputVu;
    PeakSmoother inputPeak[2];
    PeakSmoother outputPeak[2];
    // Entries of peakHolds: the meter pair each one holds.
    enum PeakHoldEntry {
        kInputVuHold = 0,
        kOutputVuHold = 1,
        kDynInputVuHold = 2,  // + dynamics slot
        kDynOutputVuHold = 4, // + dynamics slot
        kEqInputVuHold = 6,
        kEqOutputVuHold = 7,
        kInputPeakHold = 8,
        kOutputPeakHold = 9,
        kPeakHoldCount
    };
    PeakHold peakHolds[kPeakHoldCount];
    // Every VU follower above, for what is done to all of them alike.
    std::array<VuFollower*, 8> VuFollowers()
    {
        return { &inputVu, &outputVu, &dynInputVu[0], &dynInputVu[1], &dynOutputVu[0], &dynOutputVu[1],
            &eqInputVu, &eqOutputVu };
    }
    double inputGainLinear = 1.0;
    double outputGainLinear = 1.0;
    double gainReduction[2] = {1.0, 1.0}; // each dynamics slot's last gain factor
    double grHold[2] = {0.0, 0.0};        // held gain-reduction meter value
    int chainSlots[3] = {static_cast<int>(ChainModule::Dynamics1), static_cast<int>(ChainModule::Eq),
                         static_cast<int>(ChainModule::Dynamics2)};
    int grHoldCount[2] = {0, 0};
    int lastBlockSize = 0;
    std::unique_ptr<EditorLayout> editor;
    AutoGainDetector autoInputTracker;
    AutoGainDetector autoOutputTracker;
    TransportInfo transport;

private:
    // Per-action parts of the parameter handler; slot is 0 or 1.
    void ApplyThreshold(int slot);
    void ApplyAttack(int slot);
    void ApplyRelease(int slot);
    void ApplyRatio(int slot);
    void ApplyType(int slot);
    void ApplyRouting();
    void ApplySaturation();
    void ApplyHiss();
    void ApplyOversampling();

    // State restore: gives a slot about to become "OPTO" attack and release ranges that hold
    // the times saved in chunk.
    void PrepareOptoTimeRanges(int slot, const ByteChunk& chunk, int startPos);

    // Pauses of the modules. A module that sat out a whole block (its slot or the equaliser
    // switched off, "Bypass", another dynamics type selected) resumes from rest: the history
    // it stopped with belongs to a signal long gone and, met by new settings, can ring far
    // above anything the module is given.
    enum ModuleId {
        kModuleEq,
        kModuleVca, // + dynamics slot
        kModuleFet = kModuleVca + 2, // + dynamics slot
        kModuleOpto = kModuleFet + 2, // + dynamics slot
        kModuleExpander = kModuleOpto + 2, // + dynamics slot
        kModuleCount = kModuleExpander + 2
    };
    // Notes that the module runs in this block; true when it ran in neither this block nor
    // the one before.
    bool ResumesAfterPause(ModuleId module);
    // The module, started from rest first when it resumes after a pause.
    template <class Module> Module& Resumed(Module& module, ModuleId id)
    {
        if (ResumesAfterPause(id))
            module.Reset();
        return module;
    }

    // Parts of the block chain.
    void ForceAutoGainsOff();
    void UpdateBlockRateCoefficients(int nFrames);
    // Sets "Input Gain" or "Output Gain" from the tracker's gain over the mono sum of the
    // work buffer, and applies it.
    void RunAutoGain(AutoGainDetector& tracker, int gainParamIdx, int nFrames);
    void SendMainMeters();
    void SendSlotVuMeters(const VuFollower& in, const VuFollower& out, PeakHold& inHold, PeakHold& outHold,
                          const int32_t* meterIndex);
    void SendGainReduction(int slot, int nFrames);
    // A meter value to the editor's control at controlIdx, skipped when the control holds it
    // already; an index outside the control list is passed on (and ignored there).
    void SendMeter(int controlIdx, double value);
    // Forgets every value sent to the controlCount controls of the editor: each next value goes out.
    void ResetSentMeterValues(int controlCount);

    // The VU meters of a running slot. The slot keeps copies of its signal after its input gain
    // and after its output gain; its followers and sends run at the latest when the chain ends,
    // side by side with every other follower of the block (VuFollower::ProcessSideBySide),
    // which gives the same values as running them inside the slot. Outside the chain a slot
    // runs its meters at once.
    enum MeterSlot { kMeterDynamics1 = 0, kMeterDynamics2 = 1, kMeterEq = 2, kMeterSlotCount };
    // Returns the copy pair for the slot; first runs the pending meters when the slot already
    // has some (a slot that runs twice in one block).
    int BeginSlotMeters(MeterSlot slot, int nFrames);
    // Runs the pending slots' followers (and, given, the main pair) and then their sends.
    void FlushSlotMeters(int nFrames, VuFollower* mainIn = nullptr, const double* mainInBuffer = nullptr,
        VuFollower* mainOut = nullptr, const double* mainOutBuffer = nullptr);

    // Makes the stereo buffers hold at least nFrames frames and the mono scratch nFrames
    // samples. Allocates only when they are too small.
    void ReserveBlockBuffers(int nFrames);

    // Block storage, sized at set-up for the largest announced block.
    std::vector<double> workBuffer_;  // the stereo work buffer
    std::vector<double> chainInput_; // the work buffer after the input gain, for its meter
    std::vector<double> monoScratch_; // the automatic gains' mono sum
    int reservedFrames_ = 0;          // frames every block buffer holds at least
    // Per pending entry: the slot's signal after its input gain and after its output gain.
    std::vector<double> slotMeterCopies_[kMeterSlotCount][2];
    MeterSlot pendingMeters_[kMeterSlotCount] = {};
    int pendingMeterCount_ = 0;
    bool deferSlotMeters_ = false; // set while the chain runs its slots
    std::vector<double> sentMeterValues_; // by control index: the last value sent, NaN for none
    // Blocks processed so far, and the block in which each module last ran.
    std::uint64_t blockCount_ = 0;
    std::uint64_t lastRunBlock_[kModuleCount] = {};
    // The slots' input and output gains.
    DbGainMemo dynInputGain_[2], dynOutputGain_[2], eqInputGain_, eqOutputGain_;
};
