// One plug-in instance as the host double runs it: made through the recorded effect-parameters
// creator, with the component's context built from the fields the description gave
// (private-data blocks filled by the instance at once, a transport node when the component
// has one), set up for the component, and blocks rendered through its process procedure.
#pragma once

#include "RecordingHost.h"
#include "platform/aax/AAX_CEffectParameters.h"

#include <cstdint>
#include <map>
#include <vector>

namespace aax_test {

class HostInstance {
public:
    // Makes the instance; Parameters() is null when the creator made none.
    HostInstance(const RecordingHost::Component& component, AAX_CreateObjectProc creator);
    ~HostInstance();
    HostInstance(const HostInstance&) = delete;
    HostInstance& operator=(const HostInstance&) = delete;

    AAX_CEffectParameters* Parameters() const { return parameters_; }

    // Initialize with the component's stem formats; the result includes that of filling the
    // private data.
    AAX_Result Setup(double sampleRate, std::int32_t maxBufferLength);

    // One block of the component's channels through its process procedure.
    void Process(const float* const* inputs, float* const* outputs, std::int32_t frames);

    AAX_TransportState transport{120.0, 0.0, 0.0, 0.0, 0.0, 0.0, 4, 4, 1, 0};

private:
    const RecordingHost::Component& component_;
    AAX_CEffectParameters* parameters_ = nullptr;
    std::map<AAX_CFieldIndex, std::vector<std::uint64_t>> privateData_; // 8-byte aligned blocks
    std::vector<void*> fields_;
    std::int32_t frames_ = 0;
    AAX_Result privateDataResult_ = AAX_SUCCESS;
};

} // namespace aax_test
