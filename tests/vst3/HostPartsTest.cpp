// The host's own interface objects and its command line: the state stream's short reads and
// seeks, the parameter queues' ordering and fixed capacity, and which command lines parse.
#include "tools/host/CommandLine.h"
#include "tools/host/MemoryStream.h"
#include "tools/host/ParameterChanges.h"

#include <gtest/gtest.h>

namespace {

using namespace tdl::host;
using namespace Steinberg;

// The stream holds six bytes. From position 4, a read of 8 gives only bytes 5 and 6 with
// kResultOk, and the next read at the end gives count 0, still with kResultOk.
TEST(MemoryStream, ReadsWhatIsThereAndSeeksWithinReason)
{
    auto stream = MakeHostObject<MemoryStream>(std::vector<std::uint8_t> { 1, 2, 3, 4, 5, 6 });
    std::uint8_t buffer[8] = {};
    int32 count = -1;
    int64 position = -1;

    ASSERT_EQ(stream->seek(4, IBStream::kIBSeekSet, &position), kResultOk);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(stream->read(buffer, 8, &count), kResultOk); // a short read reports its count
    EXPECT_EQ(count, 2);
    EXPECT_EQ(buffer[0], 5);
    EXPECT_EQ(stream->read(buffer, 4, &count), kResultOk);
    EXPECT_EQ(count, 0);

    // From the end, -7 would land at position -1, so it is refused. Mode 3 is none of set, current
    // or end.
    EXPECT_EQ(stream->seek(-7, IBStream::kIBSeekEnd, &position), kInvalidArgument);
    EXPECT_EQ(stream->seek(0, 3, nullptr), kInvalidArgument);
    // After the two-byte read and the empty one, the position is 6, so -2 from the current
    // position gives 4.
    ASSERT_EQ(stream->seek(-2, IBStream::kIBSeekCur, &position), kResultOk);
    EXPECT_EQ(position, 4);
    // Position 8 is two bytes past the six-byte end. Writing one byte there fills indices 6 and 7
    // with zeros and puts 9 at index 8, so the size and tell() both become 9.
    ASSERT_EQ(stream->seek(2, IBStream::kIBSeekEnd, nullptr), kResultOk); // past the end, then write
    std::uint8_t tail = 9;
    EXPECT_EQ(stream->write(&tail, 1, &count), kResultOk);
    EXPECT_EQ(stream->Bytes(), (std::vector<std::uint8_t> { 1, 2, 3, 4, 5, 6, 0, 0, 9 }));
    EXPECT_EQ(stream->tell(&position), kResultOk);
    EXPECT_EQ(position, 9);
    EXPECT_EQ(stream->read(buffer, -1, &count), kInvalidArgument);
}

TEST(ParameterChanges, KeepPointsInOrderWithinFixedRoom)
{
    // Going by the checks below, there is room for 2 parameter queues, each with 3 points.
    auto changes = MakeHostObject<ParameterChanges>(2, 3);
    int32 index = -1;
    Vst::IParamValueQueue* queue = changes->addParameterData(42, index);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(index, 0);
    // Asking again for id 42 uses no new room, so id 7 takes the second slot and id 8 finds none.
    EXPECT_EQ(changes->addParameterData(42, index), queue); // the same parameter, the same queue
    EXPECT_NE(changes->addParameterData(7, index), nullptr);
    EXPECT_EQ(changes->addParameterData(8, index), nullptr); // full
    EXPECT_EQ(index, -1);

    // Points stay sorted by offset, and a point at an offset already taken replaces its value. So
    // 20, 5, 20, 10 leave three points, and the later 0.3 stays at offset 20.
    for (auto [offset, value] : { std::pair { 20, 0.2 }, { 5, 0.05 }, { 20, 0.3 }, { 10, 0.1 } })
        EXPECT_EQ(queue->addPoint(offset, value, index), kResultOk);
    // A point at a new offset when all three places are taken is refused with kResultFalse, not an
    // error code.
    EXPECT_EQ(queue->addPoint(30, 1.0, index), kResultFalse); // full
    const std::pair<int32, double> expected[] = { { 5, 0.05 }, { 10, 0.1 }, { 20, 0.3 } };
    ASSERT_EQ(queue->getPointCount(), 3);
    for (int32 i = 0; i < 3; ++i) {
        int32 offset = -1;
        Vst::ParamValue value = -1;
        ASSERT_EQ(queue->getPoint(i, offset, value), kResultOk);
        EXPECT_EQ(offset, expected[i].first);
        EXPECT_EQ(value, expected[i].second);
    }
    // Clear() empties the list of parameters, after which index 0 gives no queue.
    changes->Clear();
    EXPECT_EQ(changes->getParameterCount(), 0);
    EXPECT_EQ(changes->getParameterData(0), nullptr);
}

TEST(CommandLine, ParsesAndRefuses)
{
    // This line mixes separate and inline ("--output=out.wav") values and repeats --set. In
    // "A=B=0.5" the split is at the last '=', giving title "A=B" and value "0.5".
    const Options parsed = ParseCommandLine({ "--plugin", "P.vst3", "--input", "in.wav", "--output=out.wav",
        "--set", "Threshold=-30", "--set", "A=B=0.5", "--block", "64", "--64bit" });
    EXPECT_EQ(parsed.plugin, "P.vst3");
    EXPECT_EQ(parsed.output, "out.wav");
    EXPECT_EQ(parsed.blockSize, 64);
    EXPECT_TRUE(parsed.use64);
    ASSERT_EQ(parsed.settings.size(), 2u);
    EXPECT_EQ(parsed.settings[0].title, "Threshold");
    EXPECT_EQ(parsed.settings[0].value, "-30");
    EXPECT_EQ(parsed.settings[1].title, "A=B"); // the value follows the last '='

    // Each of these must throw UsageError. Among them are block sizes of zero or fractional, zero
    // seconds, an empty value after '=', and an unknown option.
    const std::vector<std::vector<std::string>> refused = {
        {},
        { "--list" }, // no plug-in
        { "--plugin", "P.vst3" }, // nothing to do with it
        { "--plugin", "P.vst3", "--input", "in.wav" }, // no output
        { "--plugin", "P.vst3", "--bench", "--block", "0" },
        { "--plugin", "P.vst3", "--bench", "--block", "1.5" },
        { "--plugin", "P.vst3", "--set", "Gain", "--list" }, // no value
        { "--plugin", "P.vst3", "--set", "Gain=", "--list" },
        { "--plugin", "P.vst3", "--set", "Gain=1", "--save-state", "s.bin" }, // never reaches the processor
        { "--plugin", "P.vst3", "--bench", "--seconds", "0" },
        { "--generate-test-signal" },
        { "--list=yes", "--plugin", "P.vst3" },
        { "--frobnicate" },
    };
    for (const auto& args : refused) {
        // The arguments are joined with spaces so that a failure message names the case.
        std::string line;
        for (const auto& arg : args)
            line += arg + " ";
        EXPECT_THROW(ParseCommandLine(args), UsageError) << line;
    }
}

} // namespace
