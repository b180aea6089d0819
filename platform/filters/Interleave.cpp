#include "platform/filters/Interleave.h"

namespace Dsp {

void interleave(int numFrames, double* dest, const double* left, const double* right)
{
    for (int i = 0; i < numFrames; ++i) {
        dest[2 * i] = left[i];
        dest[2 * i + 1] = right[i];
    }
}

void deinterleave(int numFrames, double* left, double* right, const double* src)
{
    for (int i = 0; i < numFrames; ++i) {
        left[i] = src[2 * i];
        right[i] = src[2 * i + 1];
    }
}

} // namespace Dsp
