// Conversion between two separate channel buffers and interleaved stereo frames.
#pragma once

namespace Dsp {

// dest[2i] = left[i], dest[2i + 1] = right[i]. numFrames <= 0 does nothing.
void interleave(int numFrames, double* dest, const double* left, const double* right);

// left[i] = src[2i], right[i] = src[2i + 1]. numFrames <= 0 does nothing.
void deinterleave(int numFrames, double* left, double* right, const double* src);

} // namespace Dsp
