// The host's parameter-change sets for one block, with storage fixed at construction so
// that filling, clearing and handing them to process() allocates nothing.
#pragma once

#include "platform/vst3/IParameterChanges.h"
#include "tools/host/HostObject.h"

#include <vector>

namespace tdl::host {

class ParamValueQueue final : public HostObject<Steinberg::Vst::IParamValueQueue> {
public:
    explicit ParamValueQueue(Steinberg::int32 pointCapacity);

    void Reset(Steinberg::Vst::ParamID id);

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id_; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return count_; }
    Steinberg::tresult PLUGIN_API getPoint(
        Steinberg::int32 index, Steinberg::int32& sampleOffset, Steinberg::Vst::ParamValue& value) override;
    // Keeps the points ordered by offset; a point at an offset already present replaces it.
    // kResultFalse when the queue is full.
    Steinberg::tresult PLUGIN_API addPoint(
        Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value, Steinberg::int32& index) override;

private:
    struct Point {
        Steinberg::int32 offset;
        Steinberg::Vst::ParamValue value;
    };

    Steinberg::Vst::ParamID id_ = Steinberg::Vst::kNoParamId;
    std::vector<Point> points_;
    Steinberg::int32 count_ = 0;
};

class ParameterChanges final : public HostObject<Steinberg::Vst::IParameterChanges> {
public:
    // Room for queueCapacity parameters of pointCapacity points each.
    ParameterChanges(Steinberg::int32 queueCapacity, Steinberg::int32 pointCapacity);

    // Empties the set; the queues stay allocated.
    void Clear() { count_ = 0; }

    Steinberg::int32 PLUGIN_API getParameterCount() override { return count_; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
    // Null (index -1) when the set is full.
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(
        const Steinberg::Vst::ParamID& id, Steinberg::int32& index) override;

private:
    ~ParameterChanges() override;

    std::vector<ParamValueQueue*> queues_; // each holds its creation reference
    Steinberg::int32 count_ = 0;
};

} // namespace tdl::host
