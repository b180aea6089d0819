/*
 * Holds one block's parameter changes in storage allocated up front. ParameterChanges owns a fixed
 * set of queues handed out in order, and each queue holds a fixed number of points sorted by
 * sample offset. Clear and Reset only reset counts, so the host can refill the same objects every
 * block.
 */
#include "tools/host/ParameterChanges.h"

#include <algorithm>

namespace tdl::host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// A capacity of zero or less still gets room for one point.
ParamValueQueue::ParamValueQueue(int32 pointCapacity)
    : points_(static_cast<std::size_t>(std::max(pointCapacity, 1)))
{
}

// Forgets the points but keeps their storage, so a reused queue starts empty.
void ParamValueQueue::Reset(ParamID id)
{
    id_ = id;
    count_ = 0;
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    if (index < 0 || index >= count_)
        return kInvalidArgument;
    sampleOffset = points_[static_cast<std::size_t>(index)].offset;
    value = points_[static_cast<std::size_t>(index)].value;
    return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    int32 at = 0;
    // Linear search for the first point at or after the offset, which relies on the points staying
    // sorted ascending.
    while (at < count_ && points_[static_cast<std::size_t>(at)].offset < sampleOffset)
        ++at;
    // A repeated offset overwrites in place and succeeds even when the queue is full.
    if (at < count_ && points_[static_cast<std::size_t>(at)].offset == sampleOffset) {
        points_[static_cast<std::size_t>(at)].value = value;
        index = at;
        return kResultOk;
    }
    if (count_ == static_cast<int32>(points_.size())) {
        index = -1;
        return kResultFalse;
    }
    // Shifts later points up one slot: with offsets 0 and 64, a new 32 gives at = 1, 64 moves to
    // slot 2, and index is 1.
    for (int32 i = count_; i > at; --i)
        points_[static_cast<std::size_t>(i)] = points_[static_cast<std::size_t>(i - 1)];
    points_[static_cast<std::size_t>(at)] = Point { sampleOffset, value };
    ++count_;
    index = at;
    return kResultOk;
}

ParameterChanges::ParameterChanges(int32 queueCapacity, int32 pointCapacity)
{
    const auto capacity = static_cast<std::size_t>(std::max(queueCapacity, 1));
    queues_.reserve(capacity);
    // Each queue is created with one reference, which the vector holds until the destructor
    // releases it.
    for (std::size_t i = 0; i < capacity; ++i)
        queues_.push_back(new ParamValueQueue(pointCapacity));
}

ParameterChanges::~ParameterChanges()
{
    for (ParamValueQueue* queue : queues_)
        queue->release();
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= count_)
        return nullptr;
    // Handed out without adding a reference; the queue lives as long as this set.
    return queues_[static_cast<std::size_t>(index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    // An id already in the set gets its existing queue back, whether or not the set is full.
    for (int32 i = 0; i < count_; ++i) {
        if (queues_[static_cast<std::size_t>(i)]->getParameterId() == id) {
            index = i;
            return queues_[static_cast<std::size_t>(i)];
        }
    }
    if (count_ == static_cast<int32>(queues_.size())) {
        index = -1;
        return nullptr;
    }
    index = count_++;
    ParamValueQueue* queue = queues_[static_cast<std::size_t>(index)];
    // Reset clears any points left from a previous block.
    queue->Reset(id);
    return queue;
}

} // namespace tdl::host
