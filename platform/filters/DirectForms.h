// The two biquad state forms a cascade can run in: tags with their per-channel history and the
// scalar step of one sample. The stereo SIMD kernels in CascadeKernels.h repeat these exact
// operation orders, so both paths give the same bits.
#pragma once

#include "platform/filters/Biquad.h"

namespace Dsp {

// Direct form I: keeps the last two inputs and outputs of each section.
struct DirectFormI {
    struct History {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    static double tick(const BiquadCoefficients& c, History& h, double x)
    {
        const double y = c.b0 * x + c.b1 * h.x1 + c.b2 * h.x2 - c.a1 * h.y1 - c.a2 * h.y2;
        h.x2 = h.x1;
        h.x1 = x;
        h.y2 = h.y1;
        h.y1 = y;
        return y;
    }
};

// Direct form II: keeps the last two values of the internal node w.
struct DirectFormII {
    struct History {
        double w1 = 0, w2 = 0;
    };

    static double tick(const BiquadCoefficients& c, History& h, double x)
    {
        const double w = x - c.a1 * h.w1 - c.a2 * h.w2;
        const double y = c.b0 * w + c.b1 * h.w1 + c.b2 * h.w2;
        h.w2 = h.w1;
        h.w1 = w;
        return y;
    }
};

} // namespace Dsp
