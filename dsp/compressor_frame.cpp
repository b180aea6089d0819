/*
 * Implements the compressors' shared helpers: mapping one draw of rand to the right channel's gain
 * offset, designing the two anti-alias filters, and the 2x resampling around the gain loop.
 * Upsample writes a zero-stuffed, gain-scaled copy into the oversampling buffer and filters it;
 * Downsample filters that buffer in place and keeps every factor-th frame.
 */
#include "dsp/compressor_frame.h"

#include <cstdlib>

namespace compressor_frame {

namespace {
constexpr int kAntiAliasOrder = 6;
constexpr double kAntiAliasStopBandDb = 9.0;
} // namespace

double RightGainOffsetFromDraw(int r)
{
    const double b = static_cast<double>(r % 200 + 1) / 100.0;
    // Example: r = 150 gives b = 1.51 and +0.00755; r = 50 gives b = 0.51 and -0.00255.
    return (b > 1.0 ? b * 0.5 : -(b * 0.5)) * 0.01;
}

double DrawRightGainOffset()
{
    return RightGainOffsetFromDraw(std::rand());
}

void DesignAntiAliasFilters(AntiAliasFilter& upFilter, AntiAliasFilter& downFilter, double normCutoff)
{
    upFilter.setPassThrough();
    downFilter.setPassThrough();
    upFilter.setup(kAntiAliasOrder, 1.0, normCutoff, kAntiAliasStopBandDb);
    downFilter.setup(kAntiAliasOrder, 1.0, normCutoff, kAntiAliasStopBandDb);
}

void Upsample(AntiAliasFilter& upFilter, const double* in, double* out, int nFrames, int factor)
{
    const double gain = static_cast<double>(factor);
    double* o = out;
    for (int i = 0; i < nFrames; ++i) {
        o[0] = in[2 * i] * gain;
        o[1] = in[2 * i + 1] * gain;
        // z starts at 2 because o[0] and o[1] already hold the scaled frame; the remaining factor
        // - 1 frames are zeroed.
        for (int z = 2; z < 2 * factor; ++z)
            o[z] = 0.0;
        o += 2 * factor;
    }
    upFilter.process(nFrames * factor, out);
}

void Downsample(AntiAliasFilter& downFilter, double* oversampled, double* out, int count, int factor)
{
    downFilter.process(count, oversampled);
    // A count that is not a multiple of factor drops its trailing frames from the output.
    const int nOut = count / factor;
    for (int i = 0; i < nOut; ++i) {
        out[2 * i] = oversampled[2 * factor * i];
        out[2 * i + 1] = oversampled[2 * factor * i + 1];
    }
}

} // namespace compressor_frame
