// The plug-in group and its effect types: what the group carries, the effect types of the
// channel-I/O list and of other lists, the stem-format table, and NewPlugIn's answers.
#include "formats/rtas/RtasBinding.h"
#include "platform/iplug/IPlugDigiView.h"
#include "platform/rtas/RtasEntryPoints.h"
#include "platform/rtas/RtasLibrary.h"

#include "alloc_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kMono = 0x45464E31;   // "1NFE"
constexpr int32_t kStereo = 0x45464E32; // "2NFE"
constexpr int32_t kVKX7 = 0x564B5837;
constexpr int32_t kVqzk = 0x56717A6B;

// One expected effect type: its ID and the stem formats of its input and output.
struct ExpectedType {
    int32_t typeId;
    int32_t inputStem;
    int32_t outputStem;
};

// Checks the group's types in order, and that every type has the same product ID, category, names,
// options and process creator, whatever channel pair it came from.
void ExpectTypes(const CEffectGroup& group, const std::vector<ExpectedType>& expected, const std::string& list)
{
    ASSERT_EQ(group.NumEffectTypes(), static_cast<int>(expected.size())) << list;
    for (int i = 0; i < group.NumEffectTypes(); ++i) {
        const CEffectTypeRTAS& type = *group.EffectType(i);
        // Tags each failure below with the list and the type index, since one helper serves all
        // cases.
        SCOPED_TRACE(list + ", type " + std::to_string(i));
        EXPECT_EQ(type.TypeId(), expected[i].typeId);
        EXPECT_EQ(type.InputStemFormat(), expected[i].inputStem);
        EXPECT_EQ(type.OutputStemFormat(), expected[i].outputStem);
        EXPECT_EQ(type.ThirdStemValue(), 0);
        EXPECT_EQ(type.ProductId(), kVKX7);
        EXPECT_EQ(type.Category(), 8192);
        EXPECT_EQ(type.TypeNames(), "TarvixDuskline\n");
        EXPECT_EQ(type.Query(32), 6);
        EXPECT_EQ(type.Query(31), 0);
        EXPECT_EQ(type.Options().Listed(), (std::vector<int32_t>{8, 48, 55}));
        // Listed options read 1; a sample of unlisted ones, including the neighbours 47 and 56,
        // read 0.
        for (int32_t option : {8, 48, 55})
            EXPECT_EQ(type.Option(option), 1) << option;
        for (int32_t option : {0, 14, 47, 56})
            EXPECT_EQ(type.Option(option), 0) << option;
        EXPECT_EQ(type.ProcessCreator(), &NewRtasProcess);
    }
}

TEST(RtasGroup, CarriesTheMakerProductAndOption)
{
    std::unique_ptr<IPlugGroup> group(NewRtasGroup());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->MakerNames(), "Tarvix\n");
    EXPECT_EQ(group->MakerId(), kVqzk);
    EXPECT_EQ(group->ProductNames(), "TarvixDuskline\n");
    EXPECT_EQ(group->ProductVersion(), 3);
    EXPECT_EQ(group->GroupOptions().Listed(), std::vector<int32_t>{14});
    EXPECT_EQ(group->GroupOption(14), 1);
    EXPECT_EQ(group->GroupOption(8), 0);
    // The effect types come with the library's set-up, once however often it runs.
    EXPECT_EQ(group->NumEffectTypes(), 0);
    EXPECT_EQ(group->Initialize(), 0);
    // A second Initialize still answers 0 and must not register the types again, so the count
    // stays at 2.
    EXPECT_EQ(group->Initialize(), 0);
    ExpectTypes(*group, {{kMono, 0, 0}, {kStereo, 1, 1}}, "1-1 2-2");
}

// A group whose effect types come from any channel-I/O list.
class ListGroup : public CEffectGroup {
public:
    // Only the pointer is kept, so the list text must outlive the group; every case passes a
    // string literal.
    explicit ListGroup(const char* list) : list_(list) {}

protected:
    // Registration runs AddRtasEffectTypes over list_ when Initialize is called.
    void RegisterEffectTypes() override { AddRtasEffectTypes(*this, list_); }

private:
    const char* list_;
};

TEST(RtasGroup, EffectTypesOfOtherLists)
{
    // Type IDs go to the parsed pairs in order, and channel counts map as in the stem table below:
    // "0-1" gives input -1, "4-4" gives 3 and 3, and "2-1 1-2" gives 1, 0 and then 0, 1.
    const struct {
        const char* list;
        std::vector<ExpectedType> types;
    } cases[] = {
        // An unparsable piece takes no type ID: the next parsed pair gets the first.
        {"x-1 2-2", {{kMono, 1, 1}}},
        {"1-1 - 2-2", {{kMono, 0, 0}, {kStereo, 1, 1}}},
        {"0-1 2-2", {{kMono, -1, 0}, {kStereo, 1, 1}}},
        {"4-4", {{kMono, 3, 3}}},
        {"2-1 1-2", {{kMono, 1, 0}, {kStereo, 0, 1}}},
        {"", {}},
        // The table holds two type IDs: a third pair is not registered.
        {"1-1 2-2 8-8", {{kMono, 0, 0}, {kStereo, 1, 1}}},
    };
    for (const auto& c : cases) {
        ListGroup group(c.list);
        group.Initialize();
        ExpectTypes(group, c.types, c.list);
    }
}

TEST(RtasGroup, StemFormatOfEveryChannelCount)
{
    // Channel counts 1 to 4 map to the count minus one, 5 and 6 to themselves, 7 to 8 and 8 to 12;
    // anything outside 1 to 8 gives -1.
    const struct {
        int channels;
        int32_t stemFormat;
    } table[] = {{-1, -1}, {0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3},  {5, 5},
                 {6, 6},   {7, 8},  {8, 12}, {9, -1}, {64, -1}};
    for (const auto& row : table)
        EXPECT_EQ(RtasStemFormatForChannels(row.channels), row.stemFormat) << row.channels;
    // Ties the literal 8192 checked in ExpectTypes to the named constant.
    EXPECT_EQ(RtasCategoryEffect, 8192);
}

// Leaves the group global as it was found: empty.
struct GroupGlobalGuard {
    // Deletes whatever group NewPlugIn left in the global and clears it, so the next test starts
    // with none; this also runs when an assertion ends a test early.
    ~GroupGlobalGuard()
    {
        delete RtasGroup();
        SetRtasGroup(nullptr);
    }
};

TEST(RtasNewPlugIn, SetsUpTheGroupAndRegistersTheEditorView)
{
    GroupGlobalGuard guard;
    ASSERT_EQ(NewPlugIn(), 0);
    CEffectGroup* group = RtasGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsInitialized());
    EXPECT_EQ(group->NumEffectTypes(), 2);
    // The view class is found only by its exact registered name; another name answers nullptr.
    EXPECT_EQ(group->FindViewClass("IPlugDigiView"), &IPlugDigiView::Create);
    EXPECT_EQ(group->FindViewClass("IPlugView"), nullptr);
    EXPECT_EQ(_PI_GetRoutineDescriptor()->group(), group);
}

TEST(RtasNewPlugIn, AnswersMinus7003WhenTheGroupCannotBeAllocated)
{
    GroupGlobalGuard guard;
    int32_t result = 0;
    {
        // Allocations fail only while this scope lives, so the group cannot be made; the call must
        // answer -7003 and leave no group behind.
        tdl::test::AllocationFailureScope noMemory;
        result = NewPlugIn();
    }
    EXPECT_EQ(result, -7003);
    EXPECT_EQ(RtasGroup(), nullptr);
}

} // namespace
