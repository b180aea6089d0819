/*
 * Resize builds all five new vectors before swapping any in, so a bad_alloc leaves the old buffers
 * and capacity untouched.
 */
#include "platform/iplug/StereoBlockBuffers.h"

#include <cstddef>
#include <new>

bool StereoBlockBuffers::Resize(int frames)
{
    try {
        const auto size = static_cast<std::size_t>(frames);
        std::vector<double> inputs[2] = {std::vector<double>(size), std::vector<double>(size)};
        std::vector<double> outputs[2] = {std::vector<double>(size), std::vector<double>(size)};
        std::vector<double> silence(size, 0.0);
        for (int c = 0; c < 2; ++c) {
            inputs_[c].swap(inputs[c]);
            outputs_[c].swap(outputs[c]);
        }
        silence_.swap(silence);
        // Set only after every swap, so Capacity() always matches the buffers' sizes.
        capacity_ = frames;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
