// The framework's RTAS wrapper: the plug-in base as the RTAS process object (IPlugProcessRTAS)
// drives it. It renders the host's 32-bit blocks through ProcessStereoBlock, takes control
// values, keeps the state in a small container around the parameter chunk, and hands the
// editor's edits to the process object for the host. The plug-in class derives from it.
//
// Threads: RenderAudio on the host's audio thread, the rest on its other threads; each takes
// the per-instance lock. The audio path allocates nothing: the block buffers are sized by
// SetupRendering (and at construction, for the framework's default block size), and longer
// blocks are rendered in pieces of that size.
#pragma once

#include "platform/iplug/IPlugBase.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class IPlugProcessRTAS;

class IPlugRTAS : public IPlugBase {
public:
    // The container of the saved state: the container code as four bytes (first character
    // first), the size of the parameter chunk as a little-endian 32-bit integer, the chunk.
    static constexpr int kChunkHeaderBytes = 8;

    IPlugRTAS(const PlugIdentity& identity, IPlugInstanceInfo info);

    // Stores the rate and block size and runs the plug-in's set-up after sizing the block
    // buffers. False (nothing changed) for a rate that is not a positive number, no frames,
    // or no memory.
    bool SetupRendering(double sampleRate, int maxFrames);
    // One host block: the plug-in always gets two channels a side; an input the host does not
    // supply reads silence, an output it does not take goes to the wrapper's own buffer.
    // Only the first two channels of either side are used. Before the first successful
    // SetupRendering the outputs get silence and the plug-in is not called. Real-time safe.
    void RenderAudio(float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int nFrames,
                     const TransportInfo& transport);

    // Writes the container (code, then the plug-in's state). False when it cannot be written.
    bool SaveChunk(std::vector<std::uint8_t>& out, std::int32_t containerCode);
    // Restores from a container of containerCode: the plug-in reads its state from the chunk
    // (as much as the data holds, see IPlugBase::UnserializeParams) and the editor follows.
    // False for another code or a header cut short (nothing changed) and for a chunk that
    // ended early (its values are applied all the same).
    bool RestoreChunk(const std::uint8_t* data, std::size_t size, std::int32_t containerCode);

    // The process object the editor's edits are reported to (null: none). Set by it.
    void SetProcess(IPlugProcessRTAS* process) { process_ = process; }

protected:
    void NotifyHostBeginEdit(int paramIdx) override;
    void NotifyHostParamValue(int paramIdx, double normalized) override;
    void NotifyHostEndEdit(int paramIdx) override;

private:
    bool SizeBlockBuffers(int frames);

    IPlugProcessRTAS* process_ = nullptr;
    int blockCapacity_ = 0;
    std::vector<double> inputCopies_[2];
    std::vector<double> outputCopies_[2];
};
