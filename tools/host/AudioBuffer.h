// Planar audio in memory: one vector of double samples per channel, all of equal length.
#pragma once

#include <cstdint>
#include <vector>

namespace tdl::host {

struct AudioBuffer {
    double sampleRate = 0.0;
    std::vector<std::vector<double>> channels;

    AudioBuffer() = default;
    AudioBuffer(int channelCount, std::int64_t frameCount, double rate)
        : sampleRate(rate)
        , channels(static_cast<std::size_t>(channelCount),
              std::vector<double>(static_cast<std::size_t>(frameCount)))
    {
    }

    int ChannelCount() const { return static_cast<int>(channels.size()); }
    std::int64_t FrameCount() const
    {
        return channels.empty() ? 0 : static_cast<std::int64_t>(channels[0].size());
    }
};

} // namespace tdl::host
