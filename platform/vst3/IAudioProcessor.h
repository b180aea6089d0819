// The real-time side of the component: bus arrangements, processing set-up and the
// per-block process call with its buffers.
#pragma once

#include "platform/vst3/FUnknown.h"
#include "platform/vst3/IParameterChanges.h"
#include "platform/vst3/ProcessContext.h"
#include "platform/vst3/VstTypes.h"

#include <cstddef>

namespace Steinberg::Vst {

// Event (note) lists are passed through ProcessData only as pointers; this layer does not
// use their contents.
class IEventList;

struct ProcessSetup {
    int32 processMode; // ProcessModes
    int32 symbolicSampleSize; // SymbolicSampleSizes
    int32 maxSamplesPerBlock;
    SampleRate sampleRate;
};

// The channels of one bus for one block.
struct AudioBusBuffers {
    int32 numChannels;
    uint64 silenceFlags; // bit n set: channel n is all zeros
    union {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};

struct ProcessData {
    int32 processMode;
    int32 symbolicSampleSize;
    int32 numSamples;
    int32 numInputs; // audio input buses
    int32 numOutputs; // audio output buses
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};

inline constexpr uint32 kNoTail = 0;
inline constexpr uint32 kInfiniteTail = 0xFFFFFFFF;

class IAudioProcessor : public FUnknown {
public:
    virtual tresult PLUGIN_API setBusArrangements(
        SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs, int32 numOuts)
        = 0;
    virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
    // kResultTrue when the sample size (SymbolicSampleSizes) is supported, else kResultFalse.
    virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 PLUGIN_API getLatencySamples() = 0;
    virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
    virtual tresult PLUGIN_API process(ProcessData& data) = 0;
    virtual uint32 PLUGIN_API getTailSamples() = 0;

    static constexpr Tuid iid = MakeTuid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
};

// Which ProcessContext fields a processor needs; a host asks for it on the processor.
class IProcessContextRequirements : public FUnknown {
public:
    enum Flags : uint32 {
        kNeedSystemTime = 1 << 0,
        kNeedContinousTimeSamples = 1 << 1,
        kNeedProjectTimeMusic = 1 << 2,
        kNeedBarPositionMusic = 1 << 3,
        kNeedCycleMusic = 1 << 4,
        kNeedSamplesToNextClock = 1 << 5,
        kNeedTempo = 1 << 6,
        kNeedTimeSignature = 1 << 7,
        kNeedChord = 1 << 8,
        kNeedFrameRate = 1 << 9,
        kNeedTransportState = 1 << 10,
    };

    virtual uint32 PLUGIN_API getProcessContextRequirements() = 0;

    static constexpr Tuid iid = MakeTuid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
};

static_assert(sizeof(ProcessSetup) == 24 && alignof(ProcessSetup) == 8);
static_assert(offsetof(ProcessSetup, maxSamplesPerBlock) == 8 && offsetof(ProcessSetup, sampleRate) == 16);
static_assert(sizeof(AudioBusBuffers) == 24 && alignof(AudioBusBuffers) == 8);
static_assert(offsetof(AudioBusBuffers, silenceFlags) == 8);
static_assert(offsetof(AudioBusBuffers, channelBuffers32) == 16);
static_assert(offsetof(AudioBusBuffers, channelBuffers64) == 16);
// ProcessData holds pointers: its size and offsets follow the pointer size (x86-64 or x86).
inline constexpr bool kPointers64 = sizeof(void*) == 8;
static_assert(sizeof(ProcessData) == (kPointers64 ? 80 : 48));
static_assert(alignof(ProcessData) == (kPointers64 ? 8 : 4));
static_assert(offsetof(ProcessData, numOutputs) == 16);
static_assert(offsetof(ProcessData, inputs) == (kPointers64 ? 24 : 20));
static_assert(offsetof(ProcessData, outputs) == (kPointers64 ? 32 : 24));
static_assert(offsetof(ProcessData, inputParameterChanges) == (kPointers64 ? 40 : 28));
static_assert(offsetof(ProcessData, outputParameterChanges) == (kPointers64 ? 48 : 32));
static_assert(offsetof(ProcessData, inputEvents) == (kPointers64 ? 56 : 36));
static_assert(offsetof(ProcessData, outputEvents) == (kPointers64 ? 64 : 40));
static_assert(offsetof(ProcessData, processContext) == (kPointers64 ? 72 : 44));

} // namespace Steinberg::Vst
