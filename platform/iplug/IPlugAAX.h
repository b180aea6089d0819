// The framework's AAX wrapper: the plug-in instance as an AAX host sees it, its effect
// parameters. The plug-in class derives from it. The host reaches its audio through the
// component's process procedure (IPlugAAXDescription.h), which renders each instance with
// RenderBlock.
//
// Threads: set-up, parameters and chunks arrive on the host's threads, the blocks on its
// audio thread; every one of them takes the per-instance lock. The audio path allocates
// nothing: its buffers are sized by Initialize, and longer blocks are processed in pieces of
// that size.
#pragma once

#include "platform/aax/AAX_CEffectParameters.h"
#include "platform/iplug/IPlugBase.h"
#include "platform/iplug/StereoBlockBuffers.h"

#include <cstdint>

class IPlugAAX : public IPlugBase, public AAX_CEffectParameters {
public:
    // The fields of a component's algorithm context (see AAX_Context).
    enum ContextField : AAX_CFieldIndex {
        kAudioInField = 0,
        kAudioOutField = 1,
        kBufferLengthField = 3,
        kMidiInputField = 5,
        kGlobalMidiField = 6,
        kTransportField = 7,
        kPrivateDataField = 8, // one pointer: the instance
        kMetersField = 9,
    };

    IPlugAAX(const PlugIdentity& identity, IPlugInstanceInfo info);
    ~IPlugAAX() override;

    // The state's chunk ID: the plug-in's unique ID. The chunk is the parameter chunk the
    // plug-in's SerializeState writes (8 bytes per parameter), without anything around it.
    AAX_CTypeID ChunkId() const { return static_cast<AAX_CTypeID>(Identity().uniqueId); }

    // AAX_IObject: deletes the whole plug-in object.
    void AAX_CALLBACK Release() override;

    // AAX_CEffectParameters.
    // Takes the channel counts of the stem formats (at most two each are used), sizes the
    // block buffers and runs the framework's set-up (PrepareForSampleRate). Until the first
    // successful call the instance renders nothing (see RenderBlock).
    AAX_Result AAX_CALLBACK Initialize(std::int32_t inputStemFormat, std::int32_t outputStemFormat,
                                       double sampleRate, std::int32_t maxBufferLength) override;
    // The pointer-sized block of the private-data field receives this object; every other
    // block is zeroed.
    AAX_Result AAX_CALLBACK InitializePrivateData(AAX_CFieldIndex field, void* data, std::int32_t sizeBytes) override;
    AAX_Result AAX_CALLBACK GetNumberOfParameters(std::int32_t* count) override;
    AAX_Result AAX_CALLBACK GetParameterName(std::int32_t index, char* name, std::int32_t size) override;
    AAX_Result AAX_CALLBACK GetParameterNormalizedValue(std::int32_t index, double* value) override;
    // Stores the value by the parameter's rules, applies it and shows it in the editor.
    // A value that is not a number is refused.
    AAX_Result AAX_CALLBACK SetParameterNormalizedValue(std::int32_t index, double value) override;
    AAX_Result AAX_CALLBACK GetChunkSize(AAX_CTypeID chunkId, std::uint32_t* size) override;
    AAX_Result AAX_CALLBACK GetChunk(AAX_CTypeID chunkId, void* data, std::uint32_t size) override;
    // Restores through UnserializeState from position 0 and pushes every value into the
    // editor. A short chunk restores what it holds and reports AAX_ERROR_INCORRECT_CHUNK_SIZE
    // (the values are applied all the same).
    AAX_Result AAX_CALLBACK SetChunk(AAX_CTypeID chunkId, const void* data, std::uint32_t size) override;

    // One block of the component's channels (as many as its stem formats give), frames long,
    // with the host's transport (null: not playing). False, with nothing written, until
    // Initialize has succeeded: only the process procedure knows the component's output
    // channels then, and it writes their silence. Real-time safe; audio thread.
    bool RenderBlock(const float* const* inputs, float* const* outputs, std::int32_t frames,
        const AAX_TransportState* transport);

private:
    // The state chunk of that ID, written by the plug-in's SerializeState (which takes the lock).
    AAX_Result WriteStateChunk(AAX_CTypeID chunkId, ByteChunk& chunk);

    bool initialized_ = false;
    int componentInputs_ = 0;  // host channels read, 0..2
    int componentOutputs_ = 0; // host channels written, 0..2
    // Sized by Initialize: the double copies of the host's channels, the plug-in's outputs
    // that reach no host channel, and silence for inputs the component does not have.
    StereoBlockBuffers blockBuffers_;
};
