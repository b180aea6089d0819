// The objects a host makes through the create callbacks: an instance's effect parameters
// (ID 0) and its editor (ID 1). The framework's AAX wrapper derives from them.
//
// Threads: the host calls set-up, parameters and chunks on its own threads (never during
// Release); the audio reaches the instance through the component's process procedure, not
// through these methods. Every living object is counted, so that the library can tell the
// host whether it may be unloaded.
#pragma once

#include "platform/aax/AAX.h"

#include <cstdint>

class AAX_CEffectParameters : public AAX_IObject {
public:
    // The component the instance runs in (its input and output stem formats), the host's
    // sample rate and the largest block the process procedure will hand it. Called before the
    // first block and again whenever one of these changes; not on the audio thread.
    virtual AAX_Result AAX_CALLBACK Initialize(std::int32_t inputStemFormat, std::int32_t outputStemFormat,
                                               double sampleRate, std::int32_t maxBufferLength) = 0;
    // Fills a private-data block of the instance's context, which the host allocated as its
    // component described; called for every such block before the instance is processed.
    virtual AAX_Result AAX_CALLBACK InitializePrivateData(AAX_CFieldIndex field, void* data,
                                                          std::int32_t sizeBytes) = 0;

    // Parameters by index, with values normalised to 0..1.
    virtual AAX_Result AAX_CALLBACK GetNumberOfParameters(std::int32_t* count) = 0;
    // Copies the name, cut to size - 1 characters and zero-terminated.
    virtual AAX_Result AAX_CALLBACK GetParameterName(std::int32_t index, char* name, std::int32_t size) = 0;
    virtual AAX_Result AAX_CALLBACK GetParameterNormalizedValue(std::int32_t index, double* value) = 0;
    virtual AAX_Result AAX_CALLBACK SetParameterNormalizedValue(std::int32_t index, double value) = 0;

    // The saved state, as one chunk with an ID.
    virtual AAX_Result AAX_CALLBACK GetChunkSize(AAX_CTypeID chunkId, std::uint32_t* size) = 0;
    // Writes the chunk into data, which holds size bytes (at least the chunk's size).
    virtual AAX_Result AAX_CALLBACK GetChunk(AAX_CTypeID chunkId, void* data, std::uint32_t size) = 0;
    virtual AAX_Result AAX_CALLBACK SetChunk(AAX_CTypeID chunkId, const void* data, std::uint32_t size) = 0;

protected:
    AAX_CEffectParameters();
    ~AAX_CEffectParameters();
};

class AAX_CEffectGUI : public AAX_IObject {
public:
    // The instance whose editor this is; the host sets it before opening the view and keeps
    // the instance alive while the editor lives. Null disconnects.
    virtual AAX_Result AAX_CALLBACK SetEffectParameters(AAX_CEffectParameters* parameters) = 0;
    // Opens the editor inside the host's native window, and closes it again.
    virtual AAX_Result AAX_CALLBACK CreateViewContents(void* parentWindow) = 0;
    virtual AAX_Result AAX_CALLBACK DeleteViewContents() = 0;

protected:
    AAX_CEffectGUI();
    ~AAX_CEffectGUI();
};

// Effect-parameter and editor objects alive in this library.
std::int32_t AAX_LiveObjectCount();
