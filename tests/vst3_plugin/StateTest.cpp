// The saved state: 352 bytes of parameter values then the 4-byte host bypass; restoring it
// through setState or setComponentState; and a stream that ends early.
#include "tests/vst3_plugin/BundleHarness.h"
#include "tools/host/HostObject.h"
#include "tools/host/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bundle_test {
namespace {

// 352 bytes hold 44 values of 8 bytes each, so value k starts at byte 8 * k; the 4-byte host
// bypass word follows, making kStateBytes 356.
constexpr std::size_t kChunkBytes = 352;
constexpr std::size_t kStateBytes = 356;

// Assembles 8 bytes from offset, least significant byte first, then copies the bit pattern into a
// double, so offset 8 reads the second stored value.
double ValueAt(const std::vector<std::uint8_t>& state, std::size_t offset)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(state[offset + i]) << (8 * i);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Reads every id from 0 through kHostBypassId inclusive, so comparing two of these vectors also
// compares the host bypass.
std::vector<double> NormalizedValues(IEditController* controller)
{
    std::vector<double> values;
    for (ParamID id = 0; id <= kHostBypassId; ++id)
        values.push_back(controller->getParamNormalized(id));
    return values;
}

// The bytes are taken by value and moved into the memory stream, so each restore reads its own
// copy; call chooses which side receives the stream.
tresult Restore(tresult (*call)(PluginInstance&, IBStream*), PluginInstance& plugin, std::vector<std::uint8_t> bytes)
{
    auto stream = tdl::host::MakeHostObject<tdl::host::MemoryStream>(std::move(bytes));
    return call(plugin, stream.get());
}

// Both adapters share Restore's function-pointer type, so one loop can run the same restore
// through the component and through the controller.
tresult ComponentSetState(PluginInstance& p, IBStream* s) { return p.Component()->setState(s); }
tresult ControllerSetComponentState(PluginInstance& p, IBStream* s) { return p.Controller()->setComponentState(s); }

struct Vst3State : ::testing::Test {
    VstModule module{kBundlePath};
};

TEST_F(Vst3State, HoldsTheParameterValuesThenTheHostBypass)
{
    PluginInstance plugin(module.Factory());
    std::vector<std::uint8_t> state = plugin.SaveState();
    ASSERT_EQ(state.size(), kStateBytes);
    EXPECT_EQ(ValueAt(state, 0), 20.0);     // "Hi Pass Freq."
    EXPECT_EQ(ValueAt(state, 8), 20000.0);  // "Low Pass Freq."
    // Offset 152 is value 19, the id that the round-trip test converts back to a plain attack of
    // 0.5.
    EXPECT_EQ(ValueAt(state, 152), 1.0);    // "Dyn. 1 Attack"
    EXPECT_EQ(ValueAt(state, 160), 100.0);  // "Dyn. 1 Release"
    // Offset 344 is value 43, the last of the 44 values in the chunk.
    EXPECT_EQ(ValueAt(state, 344), 0.0);    // "Bypass"
    // With the host bypass off, all four bytes after the chunk are 0.
    EXPECT_EQ(std::vector<std::uint8_t>(state.begin() + kChunkBytes, state.end()),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));

    // The host bypass, switched on in an empty block as hosts automate it.
    ASSERT_EQ(HostBlock::RunEmpty(plugin.Processor(), MakeChanges({{kHostBypassId, 1.0}}).get()), kResultOk);
    // After the empty block switches the host bypass on, only the first byte of the word becomes
    // 1.
    state = plugin.SaveState();
    ASSERT_EQ(state.size(), kStateBytes);
    EXPECT_EQ(std::vector<std::uint8_t>(state.begin() + kChunkBytes, state.end()),
              (std::vector<std::uint8_t>{1, 0, 0, 0}));
}

TEST_F(Vst3State, RestoresValuesAndHostBypassThroughEitherSide)
{
    PluginInstance source(module.Factory());
    // The type is set before the attack, so 0.5 ms is read within FET's attack range.
    SetPlain(source, "Dyn. 1 Type", 1.0); // FET: attack 0.02..0.8 ms
    SetPlain(source, "Dyn. 1 Attack", 0.5);
    SetPlain(source, "Routing", 3.0);
    SetPlain(source, "Input Gain", -12.5);
    ASSERT_EQ(source.Controller()->setParamNormalized(kHostBypassId, 1.0), kResultOk);
    const std::vector<std::uint8_t> saved = source.SaveState();
    // The expected values are taken from the source controller, so each target must match them
    // exactly after restoring.
    const std::vector<double> expected = NormalizedValues(source.Controller());

    for (auto call : {ComponentSetState, ControllerSetComponentState}) {
        PluginInstance target(module.Factory());
        ASSERT_EQ(Restore(call, target, saved), kResultOk);
        EXPECT_EQ(NormalizedValues(target.Controller()), expected);
        EXPECT_EQ(target.Controller()->getParamNormalized(kHostBypassId), 1.0);
        EXPECT_DOUBLE_EQ(target.Controller()->normalizedParamToPlain(19, target.Controller()->getParamNormalized(19)),
                         0.5);
        // Saving the restored target must give back the same 356 bytes.
        EXPECT_EQ(target.SaveState(), saved);
    }

    // Any value but 0 is on.
    std::vector<std::uint8_t> odd = saved;
    // Clearing the low byte and setting the top one makes the word nonzero even though its first
    // byte is 0.
    odd[kChunkBytes] = 0;
    odd[kChunkBytes + 3] = 0x80;
    PluginInstance target(module.Factory());
    ASSERT_EQ(Restore(ComponentSetState, target, odd), kResultOk);
    EXPECT_EQ(target.Controller()->getParamNormalized(kHostBypassId), 1.0);
}

TEST_F(Vst3State, AShortStreamAppliesWhatItHoldsAndReportsFailure)
{
    PluginInstance source(module.Factory());
    SetPlain(source, "Hi Pass Freq.", 100.0);
    SetPlain(source, "Low Pass Freq.", 5000.0);
    SetPlain(source, "Filter Freq.", 500.0); // value 12: bytes 96 to 103
    SetPlain(source, "Output Gain", -6.0);
    const std::vector<std::uint8_t> saved = source.SaveState();

    // For 100 bytes, values 0 to 11 fill bytes 0 to 95, and 4 bytes of value 12 are cut. Value 12
    // therefore keeps its default of 8000, and value 36 (bytes 288 to 295) stays 0.
    const struct {
        const char* label;
        std::size_t length;
        double hiPass, filterFreq, outputGain;
    } cases[] = {
        {"everything but the host bypass", kChunkBytes, 100.0, 500.0, -6.0},
        {"twelve and a half values: the cut one keeps its own", 100, 100.0, 8000.0, 0.0},
        {"nothing", 0, 20.0, 8000.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PluginInstance target(module.Factory());
        // The host bypass is switched on first, so the check on the last line can show that a
        // restore missing its bytes leaves it alone.
        ASSERT_EQ(target.Controller()->setParamNormalized(kHostBypassId, 1.0), kResultOk);
        const std::vector<std::uint8_t> part(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(c.length));
        // Every short length reports kResultFalse, even 352 bytes, where only the host bypass is
        // missing.
        EXPECT_EQ(Restore(ComponentSetState, target, part), kResultFalse);
        IEditController* controller = target.Controller();
        EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(0, controller->getParamNormalized(0)), c.hiPass);
        EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(12, controller->getParamNormalized(12)), c.filterFreq);
        EXPECT_NEAR(controller->normalizedParamToPlain(36, controller->getParamNormalized(36)), c.outputGain, 1e-12);
        EXPECT_EQ(controller->getParamNormalized(kHostBypassId), 1.0); // kept: its bytes were missing
    }
}

} // namespace
} // namespace bundle_test
