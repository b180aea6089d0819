// The saved state: 44 little-endian doubles in parameter order, and its restore (types
// first, short and damaged data).
#include "core_fixture.h"

#include "core/ParameterTable.h"
#include "editor/txKnob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace core_test;

namespace {

// Reads the double stored at a byte offset and also checks that GetDouble returns the position
// just past its eight bytes.
double DoubleAt(const ByteChunk& chunk, int offset)
{
    double v = 0;
    EXPECT_EQ(chunk.GetDouble(&v, offset), offset + 8);
    return v;
}

// Fills leadingBytes filler bytes first, so a restore can be started past them; with leadingBytes
// 16 the first value sits at offset 16 and the last of 44 ends at 368.
ByteChunk ChunkOf(const std::vector<double>& values, int leadingBytes = 0)
{
    ByteChunk chunk;
    for (int i = 0; i < leadingBytes; ++i) {
        const std::uint8_t junk = 0xA5;
        chunk.PutBytes(&junk, 1);
    }
    for (double v : values)
        chunk.PutDouble(v);
    return chunk;
}

// Gathers every parameter's current value in index order, the same order the saved chunk uses, so
// two plugs can be compared or a saved state edited and rebuilt with ChunkOf.
std::vector<double> ValuesOf(const TarvixDuskline& plug)
{
    std::vector<double> v;
    for (int i = 0; i < ParamIndex::Count; ++i)
        v.push_back(Value(plug, i));
    return v;
}

// UnserializeState runs with the plug's mutex held. The result is the read position: the end
// offset after a full read, and -1 for the short chunks below.
int Restore(TarvixDuskline& plug, const ByteChunk& chunk, int startPos = 0)
{
    IPlugBase::ScopedLock lock(plug.Mutex()); // as the wrapper holds it
    return plug.UnserializeState(chunk, startPos);
}

TEST(SavedState, DefaultChunk)
{
    PlugPtr plug = MakePlug();
    ByteChunk chunk;
    ASSERT_TRUE(plug->SerializeState(chunk));
    // 44 parameters of 8 bytes each give 352 bytes; value i starts at offset 8 * i, so offset 152
    // holds index 19.
    ASSERT_EQ(chunk.Size(), 352);
    EXPECT_EQ(DoubleAt(chunk, 0), 20.0);
    EXPECT_EQ(DoubleAt(chunk, 8), 20000.0);
    EXPECT_EQ(DoubleAt(chunk, 152), 1.0);   // "Dyn. 1 Attack"
    EXPECT_EQ(DoubleAt(chunk, 160), 100.0); // "Dyn. 1 Release"
    // Every saved value equals its parameter's default, which pins the whole chunk and not just
    // the spot checks above.
    for (int i = 0; i < ParamIndex::Count; ++i)
        EXPECT_EQ(DoubleAt(chunk, 8 * i), plug->GetParam(i)->Default()) << i;
    const std::uint8_t littleEndian20[8] = {0, 0, 0, 0, 0, 0, 0x34, 0x40};
    // Comparing raw bytes fixes the byte order itself; a round trip through GetDouble alone would
    // pass with either order.
    EXPECT_EQ(std::memcmp(chunk.Data(), littleEndian20, 8), 0);
}

TEST(SavedState, RoundTripOfANonDefaultState)
{
    PlugPtr source = MakePlug();
    const std::pair<int, double> changes[] = {
        {ParamIndex::HiPassFreq, 87.3},    {ParamIndex::LowMidGain, -4.2},  {ParamIndex::EqOn, 0},
        {ParamIndex::Dyn1Type, 1},         {ParamIndex::Dyn1Attack, 0.35},  {ParamIndex::Dyn1Release, 840},
        {ParamIndex::Dyn2Type, 3},         {ParamIndex::Dyn2Release, 777.7}, {ParamIndex::Dyn2Ratio, 4.4},
        {ParamIndex::Routing, 4},          {ParamIndex::InputGain, -7.5},   {ParamIndex::Oversampling, 1},
        {ParamIndex::Bypass, 1},
    };
    for (const auto& [idx, value] : changes)
        SetValue(*source, idx, value);
    ByteChunk chunk;
    ASSERT_TRUE(source->SerializeState(chunk));

    PlugPtr target = MakePlug();
    // A full read returns the end offset, 352 from start position 0.
    EXPECT_EQ(Restore(*target, chunk), 352);
    EXPECT_EQ(ValuesOf(*target), ValuesOf(*source));
    // Restored types bring their time ranges with them: Dyn1 type 1 gives an attack maximum of
    // 0.8, and Dyn2 type 3 a release maximum of 1000.
    EXPECT_EQ(target->GetParam(ParamIndex::Dyn1Attack)->Max(), 0.8);
    EXPECT_EQ(target->GetParam(ParamIndex::Dyn2Release)->Max(), 1000);
    // Derived state follows the restore as well: routing 4 orders the chain slots 1, 2, 0, and the
    // gain, oversampling and expander fields match the source.
    EXPECT_EQ(target->chainSlots[0], 1);
    EXPECT_EQ(target->chainSlots[1], 2);
    EXPECT_EQ(target->chainSlots[2], 0);
    EXPECT_EQ(target->inputGainLinear, source->inputGainLinear);
    EXPECT_TRUE(target->vcaCompressors[1].oversampled);
    EXPECT_EQ(target->expanders[1].releaseMs, source->expanders[1].releaseMs);
}

// Whatever type is active, a saved "FET" attack of 0.5 ms lands in the FET range.
TEST(SavedState, TypesAreRestoredBeforeAttackAndRelease)
{
    std::vector<double> saved = ValuesOf(*MakePlug());
    saved[ParamIndex::Dyn1Type] = 1;
    // 0.5 lies inside type 1's attack range of 0.02 to 0.8, so it survives only if the saved type
    // is in force when the attack is read.
    saved[ParamIndex::Dyn1Attack] = 0.5;
    saved[ParamIndex::Dyn1Release] = 1100;
    // Each starting type is tried; clamping the attack to the current type's range before the type
    // is restored would change 0.5 for at least one of them.
    for (double currentType : {0.0, 1.0, 2.0, 3.0}) {
        PlugPtr plug = MakePlug();
        SetValue(*plug, ParamIndex::Dyn1Type, currentType);
        EXPECT_EQ(Restore(*plug, ChunkOf(saved)), 352);
        const IParam* attack = plug->GetParam(ParamIndex::Dyn1Attack);
        EXPECT_EQ(attack->Value(), 0.5) << "current type " << currentType;
        EXPECT_EQ(attack->Min(), 0.02);
        EXPECT_EQ(attack->Max(), 0.8);
        EXPECT_EQ(Value(*plug, ParamIndex::Dyn1Release), 1100);
    }
}

TEST(SavedState, ShortAndEmptyChunks)
{
    PlugPtr plug = MakePlug();
    SetValue(*plug, ParamIndex::HiPassFreq, 150);
    SetValue(*plug, ParamIndex::HiMidQ, 3.0);
    SetValue(*plug, ParamIndex::Dyn1Threshold, -20);
    SetValue(*plug, ParamIndex::InputGain, -9);

    // Fifteen values: "Eq On/Off" is the first missing one and reads as 0, later ones stay.
    std::vector<double> first15 = ValuesOf(*MakePlug());
    // Indices 0 to 14 are kept, so Eq On/Off at index 15 is the first missing value.
    first15.resize(15);
    first15[ParamIndex::HiMidQ] = 4.0;
    // Short data returns -1, but the values that were read are still applied.
    EXPECT_EQ(Restore(*plug, ChunkOf(first15)), -1);
    // The chunk's default of 20 replaces the 150 set above.
    EXPECT_EQ(Value(*plug, ParamIndex::HiPassFreq), 20);
    EXPECT_EQ(Value(*plug, ParamIndex::HiMidQ), 4.0);
    EXPECT_EQ(Value(*plug, ParamIndex::EqOn), 0.0);
    // Only the first missing value is set to 0; Dyn1Threshold and InputGain, further on, keep
    // their values.
    EXPECT_EQ(Value(*plug, ParamIndex::Dyn1Threshold), -20);
    EXPECT_EQ(Value(*plug, ParamIndex::InputGain), -9);
    // The editor knob shows the restored off state, so the editor was updated after the partial
    // restore.
    EXPECT_TRUE(plug->editor->eqPanel.knobs[0]->greyed) << "all 44 were applied";

    // A value cut short in the middle counts as missing.
    std::vector<double> nineteen = ValuesOf(*plug);
    nineteen.resize(19);
    ByteChunk cut = ChunkOf(nineteen);
    // 19 values are 152 bytes; cutting 3 leaves 149, which is 18 whole values and 5 bytes of index
    // 18, and that partial value counts as missing.
    cut.Resize(cut.Size() - 3);
    EXPECT_EQ(Restore(*plug, cut), -1);
    EXPECT_EQ(Value(*plug, ParamIndex::Dyn1Threshold), 0.0) << "0 dB: the first missing value";
    EXPECT_EQ(Value(*plug, ParamIndex::InputGain), -9);

    SetValue(*plug, ParamIndex::HiPassFreq, 150);
    SetValue(*plug, ParamIndex::Dyn2Type, 1);
    SetValue(*plug, ParamIndex::Dyn2Attack, 0.3);
    // In an empty chunk the first value, HiPassFreq, is the missing one; it reads as 0 and clamps
    // to its minimum of 20, while later parameters keep their values.
    EXPECT_EQ(Restore(*plug, ByteChunk()), -1);
    EXPECT_EQ(Value(*plug, ParamIndex::HiPassFreq), 20) << "0 clamped to its minimum";
    EXPECT_EQ(Value(*plug, ParamIndex::Dyn2Type), 1);
    EXPECT_EQ(Value(*plug, ParamIndex::Dyn2Attack), 0.3);
    EXPECT_EQ(Value(*plug, ParamIndex::InputGain), -9);
}

TEST(SavedState, ListValuesWithAFractionAndOutOfRangeValues)
{
    std::vector<double> saved = ValuesOf(*MakePlug());
    // A list value with a fraction is stored as given, yet the chain slots stay in the order 0, 1,
    // 2.
    saved[ParamIndex::Routing] = 2.5;
    // Out-of-range values clamp: 99 falls to the OutputGain maximum of 30, and -5 rises to the
    // LowPassFreq minimum of 2000.
    saved[ParamIndex::OutputGain] = 99.0;
    saved[ParamIndex::LowPassFreq] = -5.0;
    // A 45th double is not read, so the return value stays at 352.
    saved.push_back(123.0); // extra bytes are ignored
    PlugPtr plug = MakePlug();
    EXPECT_EQ(Restore(*plug, ChunkOf(saved)), 352);
    EXPECT_EQ(Value(*plug, ParamIndex::Routing), 2.5);
    EXPECT_EQ(plug->chainSlots[0], 0);
    EXPECT_EQ(plug->chainSlots[1], 1);
    EXPECT_EQ(plug->chainSlots[2], 2);
    EXPECT_EQ(Value(*plug, ParamIndex::OutputGain), 30.0);
    EXPECT_EQ(Value(*plug, ParamIndex::LowPassFreq), 2000.0);
}

TEST(SavedState, ReadFromAStartPositionOtherThanZero)
{
    std::vector<double> saved = ValuesOf(*MakePlug());
    saved[ParamIndex::HiPassFreq] = 55.5;
    saved[ParamIndex::Bypass] = 1.0;
    PlugPtr plug = MakePlug();
    // With 16 filler bytes and start position 16, the read ends at 16 + 352 = 368.
    EXPECT_EQ(Restore(*plug, ChunkOf(saved, 16), 16), 16 + 352);
    EXPECT_EQ(Value(*plug, ParamIndex::HiPassFreq), 55.5);
    EXPECT_EQ(Value(*plug, ParamIndex::Bypass), 1.0);
}

TEST(SavedState, NaNKeepsTheCurrentValueAndInfinitiesClamp)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    PlugPtr plug = MakePlug();
    SetValue(*plug, ParamIndex::InputGain, -3);
    SetValue(*plug, ParamIndex::Dyn1Type, 3);
    std::vector<double> saved = ValuesOf(*MakePlug());
    saved[ParamIndex::InputGain] = nan;
    saved[ParamIndex::Dyn1Type] = nan;
    saved[ParamIndex::Dyn1Release] = nan;
    saved[ParamIndex::OutputGain] = inf;
    saved[ParamIndex::HiPassFreq] = -inf;
    EXPECT_EQ(Restore(*plug, ChunkOf(saved)), 352);
    EXPECT_EQ(Value(*plug, ParamIndex::InputGain), -3);
    // 0.1151292546497 is ln(10) / 20, so the linear gain equals 10^(-3/20), about 0.708; the NaN
    // left the derived gain at the kept -3 dB.
    EXPECT_EQ(plug->inputGainLinear, std::exp(-3 * 0.1151292546497));
    EXPECT_EQ(Value(*plug, ParamIndex::Dyn1Type), 3);
    // The NaN type keeps type 3 and with it its release range, whose maximum is 1000.
    EXPECT_EQ(plug->GetParam(ParamIndex::Dyn1Release)->Max(), 1000) << "the expander's range stays";
    EXPECT_EQ(Value(*plug, ParamIndex::Dyn1Release), 50) << "re-defined at its default, NaN kept it";
    // +inf clamps to the maximum of 30 and -inf to the minimum of 20.
    EXPECT_EQ(Value(*plug, ParamIndex::OutputGain), 30);
    EXPECT_EQ(Value(*plug, ParamIndex::HiPassFreq), 20);
    // No NaN may reach any parameter.
    for (int i = 0; i < ParamIndex::Count; ++i)
        EXPECT_FALSE(std::isnan(Value(*plug, i))) << i;
}

} // namespace

// Saving, restoring and saving again gives the same bytes, whatever the dynamics types (the
// opto compressor keeps the previous type's ranges) and wherever attack and release stand.
TEST(SavedState, SaveRestoreSaveGivesTheSameBytesForEveryTypeAndTimePosition)
{
    // A sequence ending in 2 after another type covers the opto type, which keeps the ranges of
    // the type set before it.
    const std::vector<std::vector<double>> typeSequences = {{0}, {1}, {3}, {0, 2}, {1, 2}, {3, 2}};
    // Steps 0 through 1000 give 1001 knob positions.
    constexpr int kPositions = 1000;
    for (const std::vector<double>& types : typeSequences) {
        PlugPtr source = MakePlug();
        PlugPtr target = MakePlug();
        for (double type : types) {
            SetValue(*source, ParamIndex::Dyn1Type, type);
            SetValue(*source, ParamIndex::Dyn2Type, type);
        }
        int differing = 0;
        for (int step = 0; step <= kPositions; ++step) {
            for (int slot = 0; slot < 2; ++slot) {
                // The lock is held while the parameters are changed, as it is around the restore.
                IPlugBase::ScopedLock lock(source->Mutex());
                const int attack = DynamicsParam(ParamIndex::Dyn1Attack, slot);
                const int release = DynamicsParam(ParamIndex::Dyn1Release, slot);
                // Attack sweeps from 0 to 1 normalised while release sweeps from 1 to 0, so both
                // ends of both ranges are reached together.
                source->GetParam(attack)->SetFromNormalized(static_cast<double>(step) / kPositions);
                source->GetParam(release)->SetFromNormalized(static_cast<double>(kPositions - step) / kPositions);
                // ApplyParameterChange lets the derived state follow the new values before the
                // state is saved.
                source->ApplyParameterChange(attack);
                source->ApplyParameterChange(release);
            }
            ByteChunk saved;
            ASSERT_TRUE(source->SerializeState(saved));
            ASSERT_EQ(Restore(*target, saved), 352);
            ByteChunk again;
            ASSERT_TRUE(target->SerializeState(again));
            // Mismatches are counted instead of failing at once, so a failure reports how many
            // positions differ.
            if (again.Size() != saved.Size() || std::memcmp(again.Data(), saved.Data(), saved.Size()) != 0)
                ++differing;
        }
        EXPECT_EQ(differing, 0) << "types ending in " << types.back() << ", of " << kPositions + 1 << " positions";
    }
}
