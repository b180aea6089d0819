// The whole plug-in over the block schedule of golden_support.h, with the editor present: a
// hash of the output channels, every editor control's value and visibility, the meter records,
// the gain-reduction values and the gain parameters the automatic gains write, after every
// block. It must stay the same bit for bit whatever is done to the chain's inner loops.
#include "golden_platform_hashes.h"
#include "golden_support.h"

#include "core/Creation.h"
#include "core/TarvixDuskline.h"
#include "platform/graphics/IGraphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

using golden::Hash;
using Settings = std::vector<std::pair<int, double>>;

// The rate and largest block size given to SetupProcessing before any parameter is set or any
// block is rendered.
constexpr double kRate = 48000.0;
constexpr int kMaxBlock = 512;

// Hashes the state that meters and the editor read after a block. Add with a count of 2 takes two
// consecutive values from the member, as RunChain does with whole output buffers.
void HashMeters(const TarvixDuskline& plug, Hash& h)
{
    // Eight VU followers, two envelope values each.
    for (const VuFollower* vu : { &plug.inputVu, &plug.outputVu, &plug.dynInputVu[0], &plug.dynInputVu[1],
             &plug.dynOutputVu[0], &plug.dynOutputVu[1], &plug.eqInputVu, &plug.eqOutputVu })
        h.Add(vu->envelope, 2);
    // Four peak smoothers, one value each.
    for (const PeakSmoother* p :
        { &plug.inputPeak[0], &plug.inputPeak[1], &plug.outputPeak[0], &plug.outputPeak[1] })
        h.Add(p->value);
    // Each peak hold adds its two held values and both of its counters.
    for (const PeakHold& hold : plug.peakHolds) {
        h.Add(hold.held, 2);
        h.Add(hold.count[0]);
        h.Add(hold.count[1]);
    }
    // The gain reduction and its hold, two values each, then both hold counters.
    h.Add(plug.gainReduction, 2);
    h.Add(plug.grHold, 2);
    h.Add(plug.grHoldCount[0]);
    h.Add(plug.grHoldCount[1]);
    // The two gain parameters are hashed because the automatic gains write them, so a change there
    // shows even when the audio is unchanged.
    h.Add(plug.GetParam(ParamIndex::InputGain)->Value());
    h.Add(plug.GetParam(ParamIndex::OutputGain)->Value());
    // This dereferences the editor and its graphics, so RunChain depends on the plug-in creating
    // its editor at construction.
    const IGraphics& g = *plug.editor->graphics;
    // Every control in index order, its value followed by whether it is hidden.
    for (int i = 0; i < g.NControls(); ++i) {
        h.Add(g.GetControl(i)->GetValue());
        h.Add(g.GetControl(i)->IsHidden());
    }
}

// A plug-in at 48 kHz with the given parameter values applied as the host applies them, the
// compressors' randomly drawn right-channel offsets replaced by fixed ones, run over the
// schedule.
uint64_t RunChain(const Settings& settings, bool playing = true,
    const std::vector<golden::Block>& schedule = golden::Schedule())
{
    // Seeded before creation so that any rand draws made during construction repeat from run to
    // run; the compressors' offsets are overwritten further down regardless.
    std::srand(1);
    std::unique_ptr<TarvixDuskline> plug(CreateTarvixDuskline());
    plug->SetupProcessing(kRate, kMaxBlock);
    TransportInfo transport;
    transport.playing = playing;
    // Only the playing flag is set; the "transport stopped" case passes false, which the automatic
    // gains respond to.
    plug->SetHostTransport(transport);
    {
        // Each value is set and then applied under the plug-in's lock, in list order, so a later
        // entry for the same index overrides an earlier one.
        IPlugBase::ScopedLock lock(plug->Mutex());
        for (const auto& [idx, value] : settings) {
            plug->GetParam(idx)->Set(value);
            plug->ApplyParameterChange(idx);
        }
    }
    // Two offsets per compressor kind, indexed by slot: VCA slot 0 gets 0.0075 and slot 1 gets
    // -0.003, then FET, then opto. These are the same values the module test uses.
    const double offsets[6] = { 0.0075, -0.003, 0.006, -0.0042, 0.009, -0.0011 };
    for (int slot = 0; slot < 2; ++slot) {
        plug->vcaCompressors[slot].rightGainOffset = offsets[slot];
        plug->fetCompressors[slot].rightGainOffset = offsets[2 + slot];
        plug->optoCompressors[slot].rightGainOffset = offsets[4 + slot];
    }

    golden::StereoSignal signal;
    Hash hash;
    // Each block is split from the interleaved signal into left and right, processed under the
    // lock, then hashed as left, right, and then the meter state.
    for (const golden::Block& block : schedule) {
        const std::vector<double> frames = signal.Next(block);
        std::vector<double> inL(block.frames), inR(block.frames), outL(block.frames), outR(block.frames);
        for (int i = 0; i < block.frames; ++i) {
            inL[i] = frames[2 * i];
            inR[i] = frames[2 * i + 1];
        }
        double* in[2] = { inL.data(), inR.data() };
        double* out[2] = { outL.data(), outR.data() };
        {
            // Rendering takes the same lock as the parameter changes above.
            IPlugBase::ScopedLock lock(plug->Mutex());
            plug->ProcessStereoBlock(in, out, block.frames);
        }
        hash.Add(outL.data(), block.frames);
        hash.Add(outR.data(), block.frames);
        HashMeters(*plug, hash);
    }
    return hash.Value();
}

// Every equaliser band on, a VCA compressor in the first slot and a FET compressor in the
// second, both compressing; saturation and hiss are on by default.
Settings Active(bool oversampling)
{
    // These are the parameters' own values (40, 16000, 6 and so on), not the normalised positions
    // of format_parity.h; Dyn2Type 1 selects the FET compressor.
    return {
        { ParamIndex::HiPassFreq, 40 },
        { ParamIndex::LowPassFreq, 16000 },
        { ParamIndex::HiShelfGain, 4 },
        { ParamIndex::LowShelfGain, 3 },
        { ParamIndex::LowMidGain, 5 },
        { ParamIndex::HiMidGain, -4 },
        { ParamIndex::FilterGain, 6 },
        { ParamIndex::Dyn1Threshold, -30 },
        { ParamIndex::Dyn1Ratio, 6 },
        { ParamIndex::Dyn2Type, 1 },
        { ParamIndex::Dyn2Threshold, -30 },
        { ParamIndex::Dyn2Ratio, 6 },
        { ParamIndex::Oversampling, oversampling ? 1.0 : 0.0 },
    };
}

// Appends more after base; since RunChain applies entries in order, an index that appears in both
// ends up with more's value.
Settings With(Settings base, const Settings& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// The schedule defaults to golden::Schedule(); the silence cases give a longer one.
struct Case {
    const char* name;
    Settings settings;
    bool playing;
    uint64_t expected;
    const std::vector<golden::Block>& schedule = golden::Schedule();
};

// Each name is also the key ExpectedHash uses to pick this platform's hash, so renaming a case
// breaks that lookup.
TEST(GoldenChain, OutputsAndMetersStayBitIdentical)
{
    const Case cases[] = {
        { "defaults", {}, true, 0xE1FE7DCF3121AA78ull },
        { "active", Active(false), true, 0xB9DC728F8FC13D05ull },
        { "active, long silence", Active(false), true, 0x6451BC14D06B6803ull, golden::LongSilence() },
        { "active, very long silence", Active(false), true, 0x5976D7AE133170EEull,
            golden::VeryLongSilence() },
        { "active oversampled", Active(true), true, 0xE9FC58A193FABF75ull },
        { "active bypass", With(Active(false), { { ParamIndex::Bypass, 1 } }), true, 0x387F914DF497AF44ull },
        { "routing 1", With(Active(false), { { ParamIndex::Routing, 1 } }), true, 0x9D788152E1E9B517ull },
        { "routing 2", With(Active(false), { { ParamIndex::Routing, 2 } }), true, 0xE9049A2650AAB31Full },
        { "routing 3", With(Active(false), { { ParamIndex::Routing, 3 } }), true, 0xC8D4C6510D4B2B90ull },
        { "routing 4", With(Active(false), { { ParamIndex::Routing, 4 } }), true, 0xF542617DA9A592D9ull },
        { "routing 5", With(Active(false), { { ParamIndex::Routing, 5 } }), true, 0xD469A83AB704D109ull },
        { "opto and expander, hiss off",
            { { ParamIndex::Dyn1Type, 2 }, { ParamIndex::Dyn1Threshold, -40 }, { ParamIndex::Dyn2Type, 3 },
                { ParamIndex::Dyn2Threshold, -20 }, { ParamIndex::Dyn2Ratio, 4 },
                { ParamIndex::AnalogueHiss, 0 } },
            true, 0x3354904F8A99C9DAull },
        { "opto oversampled, no saturation",
            { { ParamIndex::Dyn1Type, 2 }, { ParamIndex::Dyn1Threshold, -40 }, { ParamIndex::Dyn2On, 0 },
                { ParamIndex::AnalogueSaturation, 0 }, { ParamIndex::Oversampling, 1 } },
            true, 0x5F5FE427EC6BC81Aull },
        { "automatic gains, phase reverse, slot gains",
            With(Active(false),
                { { ParamIndex::AutoInputGain, 1 }, { ParamIndex::AutoOutputGain, 1 },
                    { ParamIndex::ReversePhase, 1 }, { ParamIndex::Dyn1InputGain, 6 },
                    { ParamIndex::Dyn2OutputGain, -3 }, { ParamIndex::EqInputGain, -2 },
                    { ParamIndex::EqOutputGain, 4 }, { ParamIndex::InputGain, 3 } }),
            true, 0x95308D0E92EB4D00ull },
        { "automatic gains, transport stopped",
            With(Active(false),
                { { ParamIndex::AutoInputGain, 1 }, { ParamIndex::AutoOutputGain, 1 },
                    { ParamIndex::OutputGain, -5 } }),
            false, 0x4E9A99AE3A6A855Full },
    };
    // Hashes are compared as hex strings so that a failure prints both values in a readable form.
    for (const Case& c : cases)
        EXPECT_EQ(golden::Hex(RunChain(c.settings, c.playing, c.schedule)),
            golden::Hex(golden::ExpectedHash(c.name, c.expected)))
            << c.name;
}

} // namespace
