// The equaliser: third-order high-pass, second-order low-pass, high and low shelves and three
// peaking bands on the stereo work buffer, each quantity gliding to its target through a
// per-block one-pole smoother (10 ms), followed by the analogue stage when saturation is on.
#pragma once

#include "dsp/analogue_block.h"
#include "platform/filters/Dsp.h"

#include <cstdint>

// The parameter mapping writes the targets and flags directly and calls the band setters;
// Process runs on the audio thread. All under the plug-in's per-instance lock.
class analog_eq {
public:
    // Band setters: frequency in Hz, gain in dB, the parameter's Q. The gain is raised by
    // q/40 of itself and the Q divided by 2.2, as the bands are voiced.
    void SetLowMidBand(float freqHz, float gainDb, float q);
    void SetHighMidBand(float freqHz, float gainDb, float q);
    void SetFilterBand(float freqHz, float gainDb, float q);

    virtual void SetStereo(bool on) { stereo = on; }

    // Equalises nFrames interleaved stereo frames in place. Real-time safe: smoothing and any
    // redesign happen once per block, nothing is allocated. A block of no frames does nothing.
    void Process(double* buffer, int nFrames);

    // Starts every filter and the analogue stage from rest (histories cleared); the smoothed
    // quantities and the designs stay. Real-time safe.
    void Reset();

    // Smoother indices, one per filter quantity.
    enum SmootherIndex {
        kFilterFreq, kFilterGain, kFilterQ,
        kHpFreq,
        kLpFreq,
        kHighShelfFreq, kHighShelfGain,
        kHighMidFreq, kHighMidGain, kHighMidQ,
        kLowMidFreq, kLowMidGain, kLowMidQ,
        kLowShelfFreq, kLowShelfGain,
        kNumSmoothers
    };

    struct Smoother {
        double state = 0.0; // the value the filter was last designed with
        double coefficient = 0.0;
    };

    struct BandOn {
        bool lowPass = false;
        bool highPass = false;
    };

    // Frequencies are normalised (cycles per sample), gains in dB.
    struct Targets {
        double hpFreq = 0.0;
        double lpFreq = 0.0;      // the cutoff in force, possibly capped by the high shelf
        double lpFreqParam = 0.0; // the cutoff as the parameter sets it
        int32_t lpFreqHz = 0;
        double lowShelfFreq = 0.0, lowShelfGain = 0.0;
        double highShelfFreq = 0.0, highShelfGain = 0.0;
        double lowMidFreq = 0.0, lowMidGain = 0.0, lowMidQ = 0.0;
        double highMidFreq = 0.0, highMidGain = 0.0, highMidQ = 0.0;
        double filterFreq = 0.0, filterGain = 0.0, filterQ = 0.0;
    };

    Dsp::ButterHighPass<3, 2> highPass;
    Dsp::ButterLowPass<2, 2> lowPass;
    Dsp::BiquadHighShelf<2> highShelf;
    Dsp::BiquadLowShelf<2> lowShelf;
    Dsp::BiquadPeak<2> lowMid;
    Dsp::BiquadPeak<2> highMid;
    Dsp::BiquadPeak<2> filterBand;
    int32_t sampleRate = 44100;
    BandOn bandOn;
    Smoother smoother[kNumSmoothers];
    Targets target;
    bool shelfForcesLowPass = false;
    int32_t lastBlockSize = 0;
    bool saturationOn = false;
    analogue_block analogue;
    bool stereo = false;

private:
    void SetBand(double& freq, double& gain, double& q, float freqHz, float gainDb, float qParam) const;
    // One smoothing step toward the target; true when the state moved. A filter is redesigned
    // only then: a state that has settled a few ulps short of its target no longer moves, and
    // the same state gives the same design.
    bool Step(int index, double targetValue);
    using BandChain = Dsp::StereoChain<Dsp::DirectFormII>;
    // The filter stages, for the record of which ran in the last block.
    enum Stage {
        kFilterStage,
        kHighPassStage,
        kLowPassStage,
        kHighShelfStage,
        kHighMidStage,
        kLowMidStage,
        kLowShelfStage
    };
    // Adds a stage to the block's chain. A stage that sat out the previous block (its gain at
    // exactly 0, its switch off) starts from rest: the history it stopped with belongs to
    // another signal and, under new coefficients, could ring far above anything it is given.
    template <class Filter> void Run(Filter& filter, Stage stage, BandChain& chain);
    // Designs a filter through design(filter). Its history, built under the old coefficients,
    // is kept from ringing out under the new ones more than 12 dB louder than it did and than
    // the block's input peak (Dsp::Cascade::limitRingingGrowth): a direct-form-II history
    // holds the signal through the poles alone, which in a narrow boosted band far exceeds the
    // band's output, and a jump of the coefficients would let it out as a burst.
    template <class Filter, class Design> void Redesign(Filter& filter, Design design);
    void RunPeak(Dsp::BiquadPeak<2>& band, Stage stage, int first, double freq, double gain, double q,
        BandChain& chain);
    void FollowLowPass();
    void DesignHighPass();

    // Sign of the designed high-pass at the Nyquist frequency; the block is multiplied by it
    // so that the pass band keeps its polarity whatever sign the design comes out with.
    double highPassSign_ = 1.0;
    // Bit per Stage: the stages run in the last block and so far in this one.
    unsigned ranLastBlock_ = 0;
    unsigned ranThisBlock_ = 0;
    // The block in Process, and the ringing floor of its redesigns (negative until the first).
    const double* block_ = nullptr;
    int blockFrames_ = 0;
    double ringingFloor_ = -1.0;
};
