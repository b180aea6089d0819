// The VST3 state: the plug-in's state (the parameter chunk its SerializeState writes, 8 bytes
// per parameter value) followed by the host-bypass value as a little-endian 32-bit integer,
// 1 for on and 0 for off; any value but 0 reads as on.
//
// Save and restore hold the per-instance lock throughout; the plug-in's reader and writer
// take it again (it is re-entrant). Not real-time.
#include "platform/iplug/IPlugVST3.h"

#include "platform/vst3/ResultGuard.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int kValueBytes = 8;

// Reads up to size bytes, going on while the stream delivers; returns how many arrived.
int32 ReadUpTo(IBStream* stream, void* buffer, int32 size)
{
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    int32 total = 0;
    while (total < size) {
        int32 got = 0;
        if (stream->read(bytes + total, size - total, &got) != kResultOk || got <= 0)
            break;
        total += std::min(got, size - total);
    }
    return total;
}

bool WriteAll(IBStream* stream, const void* buffer, int32 size)
{
    int32 written = 0;
    return stream->write(const_cast<void*>(buffer), size, &written) == kResultOk && written == size;
}

} // namespace

tresult PLUGIN_API IPlugVST3::getState(IBStream* state)
{
    return ResultOf([&]() -> tresult {
        if (state == nullptr)
            return kInvalidArgument;
        ScopedLock lock(Mutex());
        ByteChunk chunk;
        if (!SerializeState(chunk))
            return kResultFalse;
        const std::uint32_t bypass = HostBypass() ? 1u : 0u;
        std::uint8_t bypassBytes[kHostBypassBytes];
        for (int i = 0; i < kHostBypassBytes; ++i)
            bypassBytes[i] = static_cast<std::uint8_t>(bypass >> (8 * i));
        if (!WriteAll(state, chunk.Data(), chunk.Size()) || !WriteAll(state, bypassBytes, kHostBypassBytes))
            return kResultFalse;
        return kResultOk;
    });
}

// A restore may re-define ranges (the saved dynamics types): the host reads them again.
tresult PLUGIN_API IPlugVST3::setState(IBStream* state)
{
    return ResultOf([&]() -> tresult {
        const tresult result = RestoreState(state);
        DeliverPendingRestart();
        return result;
    });
}

tresult PLUGIN_API IPlugVST3::setComponentState(IBStream* state) { return setState(state); }

tresult IPlugVST3::RestoreState(IBStream* state)
{
    if (state == nullptr)
        return kInvalidArgument;
    ScopedLock lock(Mutex());
    try {
        // The current state, written only to learn the size to read; it also supplies the
        // values a short stream lacks.
        ByteChunk chunk;
        if (!SerializeState(chunk) || chunk.Size() == 0)
            return kResultFalse;
        ByteChunk incoming;
        incoming.Resize(static_cast<std::size_t>(chunk.Size()));
        const int32 got = ReadUpTo(state, incoming.Data(), chunk.Size());
        // Only whole values are taken: a value the stream cuts short keeps its current bytes
        // rather than becoming a splice of old and new ones.
        const int32 whole = got - got % kValueBytes;
        std::memcpy(chunk.Data(), incoming.Data(), static_cast<std::size_t>(whole));
        UnserializeState(chunk, 0);

        std::uint8_t bypassBytes[kHostBypassBytes];
        if (ReadUpTo(state, bypassBytes, kHostBypassBytes) != kHostBypassBytes)
            return kResultFalse; // the values read are applied all the same
        std::uint32_t bypass = 0;
        for (int i = 0; i < kHostBypassBytes; ++i)
            bypass |= static_cast<std::uint32_t>(bypassBytes[i]) << (8 * i);
        hostBypass_.store(bypass != 0, std::memory_order_relaxed);
        for (int i = 0; i < NParams(); ++i)
            PushParamToEditor(i, GetParam(i)->Value());
        return kResultOk;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
}
