// A growable in-memory IBStream: the host's carrier for state bytes between a plug-in and
// a file.
#pragma once

#include "platform/vst3/IBStream.h"
#include "tools/host/HostObject.h"

#include <cstdint>
#include <vector>

namespace tdl::host {

class MemoryStream final : public HostObject<Steinberg::IBStream> {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes)
        : bytes_(std::move(bytes))
    {
    }

    // Reads what is there from the position on (possibly fewer bytes than asked, reported
    // through numBytesRead) and answers kResultOk; a negative count or null buffer is
    // kInvalidArgument.
    Steinberg::tresult PLUGIN_API read(
        void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
    // Writes at the position, growing the stream (a gap left by seeking past the end reads
    // as zeros).
    Steinberg::tresult PLUGIN_API write(
        void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
    // A position before the start is kInvalidArgument; past the end is allowed.
    Steinberg::tresult PLUGIN_API seek(
        Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    void Rewind() { position_ = 0; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

} // namespace tdl::host
