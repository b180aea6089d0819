// Prints the magnitude response (dB) of each filter design at 48 kHz, one row per frequency.
#include "platform/filters/Dsp.h"

#include <cstdio>
#include <functional>

namespace {

// Sample rate for the Hz-based setups, and for turning each table frequency into the normalised
// value that responseDb takes.
constexpr double kRate = 48000.0;

struct Column {
    const char* name;
    const char* what;
    std::function<double(double)> responseDb; // of a normalised frequency
};

// The lambda captures the filter by value, so each column holds its own copy of the configured
// filter.
template <class Filter> std::function<double(double)> responseOf(const Filter& f)
{
    return [f](double normFreq) { return f.responseDb(normFreq); };
}

} // namespace

int main()
{
    Dsp::ButterHighPass<3, 2> highPass;
    highPass.setup(3, kRate, 80.0);
    Dsp::ButterLowPass<2, 2> lowPass;
    lowPass.setup(2, kRate, 12000.0);
    Dsp::ChebyILowPass<4, 2> chebyI;
    // Passes 1.0 as the sample rate, so 0.064 is already normalised: 0.064 × 48000 = 3072 Hz, the
    // cutoff named in the column.
    chebyI.setup(4, 1.0, 0.064, 0.5);
    Dsp::ChebyIILowPass<6, 2, Dsp::DirectFormI> chebyII;
    chebyII.setup(6, kRate, 10000.0, 9.0);
    Dsp::BiquadPeak<2> peak;
    peak.setup(1000.0 / kRate, 6.0, 1.0);
    Dsp::BiquadPeak<2> fastPeak;
    // 75 Hz at 48 kHz is about 0.00156; the fast design takes its sine and cosine from the
    // parabolic approximation instead of the library.
    fastPeak.setupFast(75.0 / kRate, 0.8, 0.7);
    Dsp::BiquadHighShelf<2> highShelf;
    highShelf.setup(8000.0 / kRate, 6.0, 0.5);
    Dsp::BiquadHighShelf<1, Dsp::DirectFormI> fastHighShelf;
    fastHighShelf.setupFast(1000.0 / kRate, 6.0, 0.5);
    Dsp::BiquadLowShelf<2> lowShelf;
    lowShelf.setup(200.0 / kRate, 10.0, 1.7);

    const Column columns[] = {
        { "ButHP3", "Butterworth high-pass, order 3, 80 Hz", responseOf(highPass) },
        { "ButLP2", "Butterworth low-pass, order 2, 12 kHz", responseOf(lowPass) },
        { "Cheb1", "Chebyshev I low-pass, order 4, 3072 Hz, 0.5 dB ripple", responseOf(chebyI) },
        { "Cheb2", "Chebyshev II low-pass, order 6, stop edge 10 kHz, 9 dB", responseOf(chebyII) },
        { "Peak", "peaking band, 1 kHz, +6 dB, Q 1", responseOf(peak) },
        { "FPeak", "fast peaking band, 75 Hz, +0.8 dB, Q 0.7", responseOf(fastPeak) },
        { "HShelf", "high shelf, 8 kHz, +6 dB, slope 0.5", responseOf(highShelf) },
        { "FHShelf", "fast high shelf, 1 kHz, +6 dB, slope 0.5", responseOf(fastHighShelf) },
        { "LShelf", "low shelf, 200 Hz, +10 dB, slope 1.7", responseOf(lowShelf) },
    };
    const double freqsHz[] = { 10, 20, 40, 75, 80, 100, 200, 500, 1000, 2000, 3072, 5000, 8000, 10000, 12000,
        15000, 18000, 20000, 22000, 23900 };

    std::printf("Filter responses in dB at %.0f Hz\n", kRate);
    for (const Column& c : columns)
        std::printf("  %-8s %s\n", c.name, c.what);
    // Header row: an 8-wide Hz label, then each column name in the same width, so the values line
    // up beneath.
    std::printf("\n%8s", "Hz");
    for (const Column& c : columns)
        std::printf(" %8s", c.name);
    std::printf("\n");
    for (double hz : freqsHz) {
        std::printf("%8.0f", hz);
        for (const Column& c : columns)
            std::printf(" %8.2f", c.responseDb(hz / kRate));
        std::printf("\n");
    }
    return 0;
}
