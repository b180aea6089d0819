// The RTAS wrapper's saved state: the parameter chunk the plug-in's SerializeState writes,
// inside a container of the wrapper (IPlugRTAS::kChunkHeaderBytes of header). Not real-time.
#include "platform/iplug/IPlugRTAS.h"

#include <algorithm>
#include <new>

namespace {

// Appends the word as four bytes, most significant first or least significant first: 0x01020304
// gives 01 02 03 04 or 04 03 02 01.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word, bool mostSignificantFirst)
{
    for (int i = 0; i < 4; ++i) {
        const int shift = mostSignificantFirst ? 24 - 8 * i : 8 * i;
        out.push_back(static_cast<std::uint8_t>(word >> shift));
    }
}

// Reads four bytes from in, so the caller must ensure four bytes are there.
std::uint32_t GetWord(const std::uint8_t* in, bool mostSignificantFirst)
{
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        const int shift = mostSignificantFirst ? 24 - 8 * i : 8 * i;
        word |= static_cast<std::uint32_t>(in[i]) << shift;
    }
    return word;
}

} // namespace

bool IPlugRTAS::SaveChunk(std::vector<std::uint8_t>& out, std::int32_t containerCode)
{
    ScopedLock lock(Mutex());
    try {
        ByteChunk state;
        if (!SerializeState(state))
            return false;
        // Reached only after SerializeState succeeded, so a state that fails to serialise leaves
        // out as it was.
        out.clear();
        out.reserve(kChunkHeaderBytes + static_cast<std::size_t>(state.Size()));
        PutWord(out, static_cast<std::uint32_t>(containerCode), true);
        PutWord(out, static_cast<std::uint32_t>(state.Size()), false);
        out.insert(out.end(), state.Data(), state.Data() + state.Size());
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool IPlugRTAS::RestoreChunk(const std::uint8_t* data, std::size_t size, std::int32_t containerCode)
{
    if (data == nullptr || size < static_cast<std::size_t>(kChunkHeaderBytes)
        || GetWord(data, true) != static_cast<std::uint32_t>(containerCode))
        return false;
    // A size word larger than the data reads what is there; a smaller one ends the chunk.
    const std::size_t held = size - kChunkHeaderBytes;
    // With 24 bytes of data and a size word of 100, 16 bytes are read; a size word of 8 reads 8.
    const std::size_t chunkBytes = std::min<std::size_t>(GetWord(data + 4, false), held);
    ScopedLock lock(Mutex());
    try {
        // The chunk keeps the header bytes, so the state's positions start at kChunkHeaderBytes.
        const ByteChunk chunk(data, kChunkHeaderBytes + chunkBytes);
        const int end = UnserializeState(chunk, kChunkHeaderBytes);
        for (int i = 0; i < NParams(); ++i)
            PushParamToEditor(i, GetParam(i)->Value());
        // A short chunk still has its values applied and pushed to the editor before false is
        // returned.
        return end >= 0;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
