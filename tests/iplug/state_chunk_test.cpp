// The parameter chunk: little-endian doubles in index order, and the reader's rules for
// short, empty, offset and out-of-range data.
#include "test_plug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Builds a chunk of little-endian doubles in the order given, after leadingBytes filler bytes of
// 0xAB, so a reader can be started past them.
ByteChunk ChunkOf(std::initializer_list<double> values, int leadingBytes = 0)
{
    ByteChunk chunk;
    for (int i = 0; i < leadingBytes; ++i) {
        const unsigned char junk = 0xAB;
        chunk.PutBytes(&junk, 1);
    }
    for (double v : values)
        chunk.PutDouble(v);
    return chunk;
}

// Current value of every parameter, index 0 first, for comparing a whole state at once.
std::vector<double> Values(const TestPlug& plug)
{
    std::vector<double> v;
    for (int i = 0; i < plug.NParams(); ++i)
        v.push_back(plug.GetParam(i)->Value());
    return v;
}

TEST(StateChunk, WritesLittleEndianDoublesInIndexOrder)
{
    TestPlug plug;
    ByteChunk chunk;
    ASSERT_TRUE(plug.SerializeState(chunk));
    // Four parameters at 8 bytes each; no header precedes the values.
    ASSERT_EQ(chunk.Size(), 4 * 8);
    // 20.0 = 0x4034000000000000, least significant byte first.
    const unsigned char twenty[8] = {0, 0, 0, 0, 0, 0, 0x34, 0x40};
    EXPECT_EQ(std::memcmp(chunk.Data(), twenty, 8), 0);
    double on = 0;
    // GetDouble reads the second parameter at offset 8 and answers the offset just after it, 16.
    EXPECT_EQ(chunk.GetDouble(&on, 8), 16);
    EXPECT_EQ(on, 1.0);
}

TEST(StateChunk, RoundTripAppliesEveryParameterInOrder)
{
    TestPlug source;
    source.GetParam(0)->Set(123.4);
    source.GetParam(1)->Set(0.0);
    source.GetParam(2)->Set(2.5);
    source.GetParam(3)->Set(-7.5);
    ByteChunk chunk;
    ASSERT_TRUE(source.SerializeState(chunk));

    TestPlug target;
    // The reader answers the offset just past the last value it read: 0 + 4 * 8 = 32.
    EXPECT_EQ(target.UnserializeState(chunk, 0), 32);
    EXPECT_EQ(Values(target), Values(source));
    // Each parameter is applied once, in index order.
    EXPECT_EQ(target.applied, (std::vector<int> {0, 1, 2, 3}));
}

struct ReadCase {
    const char* what;
    ByteChunk chunk;
    int start;
    int result;
    std::vector<double> values; // current values before the read: 20, 1, 0, 0
};

TEST(StateChunk, ReaderRules)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The result is the end offset on success and -1 when the chunk runs out; "start other than 0"
    // ends at 5 + 32 = 37. Clamping follows each parameter's range: 1000 becomes Freq's 200, -3
    // the switch's 0, 7 the Mode value 3, and -100 Gain's -60.
    const ReadCase cases[] = {
        {"all present", ChunkOf({50, 0, 3, 6}), 0, 32, {50, 0, 3, 6}},
        {"extra bytes ignored", ChunkOf({50, 0, 3, 6, 99}), 0, 32, {50, 0, 3, 6}},
        {"short: first missing is 0 clamped, later keep", ChunkOf({50, 0}), 0, -1, {50, 0, 0, 0}},
        {"short in the first value", ChunkOf({}), 0, -1, {20, 1, 0, 0}},
        {"first missing clamps 0 into range", ChunkOf({}), 0, -1, {20, 1, 0, 0}},
        {"start other than 0", ChunkOf({50, 0, 3, 6}, 5), 5, 37, {50, 0, 3, 6}},
        {"out of range is clamped", ChunkOf({1000, -3, 7, -100}), 0, 32, {200, 0, 3, -60}},
        {"NaN keeps the current value", ChunkOf({nan, nan, 2, 1}), 0, 32, {20, 1, 2, 1}},
        {"infinities clamp", ChunkOf({inf, -inf, inf, -inf}), 0, 32, {200, 0, 3, -60}},
        {"fraction kept", ChunkOf({20, 1, 2.5, 0}), 0, 32, {20, 1, 2.5, 0}},
    };
    for (const auto& c : cases) {
        TestPlug plug;
        plug.GetParam(2)->Set(0);
        EXPECT_EQ(plug.UnserializeParams(c.chunk, c.start), c.result) << c.what;
        EXPECT_EQ(Values(plug), c.values) << c.what;
        // Even a short chunk applies all four parameters, so every index is reported.
        EXPECT_EQ(plug.applied.size(), 4u) << c.what;
    }
}

TEST(StateChunk, MissingValueAfterPresentOnesUsesZeroClamped)
{
    TestPlug plug;
    plug.GetParam(3)->Set(12.0);
    // Frequency present, switch missing (0 = off), the rest keep their values.
    EXPECT_EQ(plug.UnserializeParams(ChunkOf({80}), 0), -1);
    EXPECT_EQ(Values(plug), (std::vector<double> {80, 0, 0, 12}));
}

TEST(StateChunk, ReaderTakesTheLockAgainInsideAHeldLock)
{
    TestPlug plug;
    IPlugBase::ScopedLock outer(plug.Mutex());
    // Passing shows that the thread already holding the parameter lock can take it again; with a
    // non-recursive lock this call would deadlock.
    EXPECT_EQ(plug.UnserializeParams(ChunkOf({30, 1, 1, 1}), 0), 32);
}

} // namespace
