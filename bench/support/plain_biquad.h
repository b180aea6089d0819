// The reference every benchmark measures against: the textbook scalar biquad, run one channel
// after the other and one section after the other over interleaved stereo frames, with its
// state in locals for the block. "Plain-biquad equivalents" are ns per stereo frame divided by
// the cost of one such section on both channels (timing.h).
#pragma once

#include <vector>

namespace bench {

// y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2 (a0 normalised out).
struct PlainSection {
    double b0, b1, b2, a1, a2;
};

enum class PlainForm { DirectFormI, DirectFormII };

// A cascade of plain sections over two interleaved channels; the history carries from call to
// call.
class PlainCascade {
public:
    PlainCascade(std::vector<PlainSection> sections, PlainForm form);

    // In place over numFrames interleaved stereo frames.
    void Process(double* frames, int numFrames);

    int NumSections() const { return static_cast<int>(sections_.size()); }

private:
    struct History {
        double s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0; // x1, x2, y1, y2 (form I) or w1, w2 (form II)
    };

    std::vector<PlainSection> sections_;
    PlainForm form_;
    std::vector<History> history_; // [section * 2 + channel]
};

// The reference section: a second-order all-pass (poles at radius 0.9), whose gain of exactly 1
// at every frequency keeps a signal run through it again and again at its level, neither
// growing towards overflow nor decaying into denormals.
PlainSection ReferenceSection();

} // namespace bench
