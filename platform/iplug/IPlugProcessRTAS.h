// The framework's RTAS process object: the library's CEffectProcess of one plug-in instance.
// It records the product code and the module handle the library recorded at load, makes the
// plug-in object through MakeRtasPlug and owns it; every host call goes to that object.
//
// Threads: as CEffectProcess; the plug-in object takes its per-instance lock in each call.
#pragma once

#include "platform/iplug/IPlugRTAS.h"
#include "platform/rtas/CEffectProcess.h"
#include "platform/rtas/RtasPlatform.h"

#include <cstdint>
#include <memory>

// Defined by the plug-in's binding: a new plug-in object (the deliverable's instance
// creation). Raises std::bad_alloc when none can be made.
IPlugRTAS* MakeRtasPlug();

class IPlugProcessRTAS : public CEffectProcess {
public:
    // Raises std::bad_alloc when the plug-in object cannot be made (nothing is kept then).
    explicit IPlugProcessRTAS(std::int32_t productCode);
    ~IPlugProcessRTAS() override;

    std::int32_t ProductCode() const { return productCode_; }
    RtasModuleHandle Module() const { return module_; }
    IPlugRTAS& Plug() const { return *plug_; }

    bool SetupRendering(double sampleRate, int maxFrames) override;
    void RenderAudio(float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int nFrames,
                     const RtasTransport* transport) override;
    int NumControls() const override;
    void SetControlValue(int controlIndex, double normalized) override;
    double GetControlValue(int controlIndex) const override;
    // The container is marked with the product code.
    bool GetChunk(std::vector<std::uint8_t>& chunk) override;
    bool SetChunk(const std::uint8_t* data, std::size_t size) override;

    // The plug-in's report of an edit in its editor, passed on to the host's listener.
    void ReportEdit(ControlEvent event, int controlIndex, double normalized) const
    {
        NotifyControl(event, controlIndex, normalized);
    }

private:
    std::int32_t productCode_;
    RtasModuleHandle module_;
    std::unique_ptr<IPlugRTAS> plug_;
};
