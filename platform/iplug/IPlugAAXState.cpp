// The AAX wrapper's saved state: one chunk, ID ChunkId(), holding the parameter chunk that
// the plug-in's SerializeState writes. Saving takes the per-instance lock in that writer;
// restoring holds it throughout. Not real-time.
#include "platform/iplug/IPlugAAX.h"

#include <cstring>
#include <new>

AAX_Result IPlugAAX::WriteStateChunk(AAX_CTypeID chunkId, ByteChunk& chunk)
{
    // The ID is checked before any state is serialized.
    if (chunkId != ChunkId())
        return AAX_ERROR_INVALID_CHUNK_ID;
    try {
        return SerializeState(chunk) ? AAX_SUCCESS : AAX_ERROR_OUT_OF_MEMORY;
    } catch (const std::bad_alloc&) {
        return AAX_ERROR_OUT_OF_MEMORY;
    }
}

AAX_Result AAX_CALLBACK IPlugAAX::GetChunkSize(AAX_CTypeID chunkId, std::uint32_t* size)
{
    if (size == nullptr)
        return AAX_ERROR_INVALID_ARGUMENT;
    // The size is found by serializing the whole state; it is written only when that succeeds.
    ByteChunk chunk;
    const AAX_Result result = WriteStateChunk(chunkId, chunk);
    if (result == AAX_SUCCESS)
        *size = static_cast<std::uint32_t>(chunk.Size());
    return result;
}

AAX_Result AAX_CALLBACK IPlugAAX::GetChunk(AAX_CTypeID chunkId, void* data, std::uint32_t size)
{
    if (data == nullptr)
        return AAX_ERROR_INVALID_ARGUMENT;
    ByteChunk chunk;
    const AAX_Result result = WriteStateChunk(chunkId, chunk);
    if (result != AAX_SUCCESS)
        return result;
    // A buffer smaller than the chunk receives nothing; a larger one keeps its bytes past the
    // chunk.
    if (size < static_cast<std::uint32_t>(chunk.Size()))
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    std::memcpy(data, chunk.Data(), static_cast<std::size_t>(chunk.Size()));
    return AAX_SUCCESS;
}

AAX_Result AAX_CALLBACK IPlugAAX::SetChunk(AAX_CTypeID chunkId, const void* data, std::uint32_t size)
{
    if (chunkId != ChunkId())
        return AAX_ERROR_INVALID_CHUNK_ID;
    // Null data is allowed only with size 0, which restores from an empty chunk.
    if (data == nullptr && size > 0)
        return AAX_ERROR_INVALID_ARGUMENT;
    // The lock is held through the restore and the editor push, so no block renders from partly
    // restored values.
    ScopedLock lock(Mutex());
    try {
        const ByteChunk chunk(data, size);
        const int end = UnserializeState(chunk, 0);
        for (int i = 0; i < NParams(); ++i)
            PushParamToEditor(i, GetParam(i)->Value());
        // UnserializeState gives a negative end when the chunk runs short; the values it did read
        // stay applied and are pushed.
        return end < 0 ? AAX_ERROR_INCORRECT_CHUNK_SIZE : AAX_SUCCESS;
    } catch (const std::bad_alloc&) {
        return AAX_ERROR_OUT_OF_MEMORY;
    }
}
