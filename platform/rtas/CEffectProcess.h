// The library's process object: one per plug-in instance, made through an effect type's
// process creator and owned (and deleted) by the library. The host reaches the instance only
// through these operations.
//
// Threads: RenderAudio runs on the host's audio thread; everything else on its other threads.
// The implementation serialises them (the framework's per-instance lock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The host's transport as it stands for one block.
struct RtasTransport {
    bool playing = false;
    double samplePosition = -1.0;
    double tempo = 120.0;
};
// Hosts fill the record by these offsets on every target (doubles are 8-byte aligned in
// structures on Windows x86 as on x86-64).
static_assert(offsetof(RtasTransport, samplePosition) == 8 && offsetof(RtasTransport, tempo) == 16);
static_assert(sizeof(RtasTransport) == 24);

class CEffectProcess {
public:
    // The kinds of change an instance reports to its host about its own controls (the user's
    // edits in the editor): an edit begins, a value, an edit ends.
    enum class ControlEvent { kBegin, kValue, kEnd };
    using ControlListener = void (*)(void* context, ControlEvent event, int controlIndex, double normalized);

    CEffectProcess() = default;
    CEffectProcess(const CEffectProcess&) = delete;
    CEffectProcess& operator=(const CEffectProcess&) = delete;
    virtual ~CEffectProcess() = default;

    // Announces the sample rate and the largest block the host will render. Not real-time.
    // False when the instance cannot take them (rate not a positive number, no frames, no
    // memory for the block buffers); it keeps its previous set-up then.
    virtual bool SetupRendering(double sampleRate, int maxFrames) = 0;
    // Renders one block of nFrames 32-bit samples: numInputs input and numOutputs output
    // channels (the effect type's layout; the same buffers may serve both). transport may be
    // null (not playing). Real-time safe.
    virtual void RenderAudio(float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                             int nFrames, const RtasTransport* transport) = 0;

    // Controls: the automatable values, indexed from 0, normalised to 0..1.
    virtual int NumControls() const = 0;
    virtual void SetControlValue(int controlIndex, double normalized) = 0;
    virtual double GetControlValue(int controlIndex) const = 0;

    // The instance's state as the host keeps it with its session. GetChunk replaces the
    // contents of chunk; SetChunk restores from size bytes. False on failure.
    virtual bool GetChunk(std::vector<uint8_t>& chunk) = 0;
    virtual bool SetChunk(const uint8_t* data, std::size_t size) = 0;

    // The host's listener for ControlEvents, or null for none. Set on the host's thread.
    void SetControlListener(ControlListener listener, void* context)
    {
        listener_ = listener;
        listenerContext_ = context;
    }

protected:
    void NotifyControl(ControlEvent event, int controlIndex, double normalized) const
    {
        if (listener_)
            listener_(listenerContext_, event, controlIndex, normalized);
    }

private:
    ControlListener listener_ = nullptr;
    void* listenerContext_ = nullptr;
};
