// A set of option numbers as the library keeps them for a group and for each effect type:
// the host asks about an option and gets 1 when it is listed, 0 otherwise.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class RtasOptionSet {
public:
    // Lists an option; adding one twice keeps one entry (the answer stays 1).
    void Add(int32_t option)
    {
        if (Answer(option) == 0)
            options_.push_back(option);
    }
    int32_t Answer(int32_t option) const
    {
        return std::find(options_.begin(), options_.end(), option) != options_.end() ? 1 : 0;
    }
    // The listed options in the order they were added.
    const std::vector<int32_t>& Listed() const { return options_; }

private:
    std::vector<int32_t> options_;
};
