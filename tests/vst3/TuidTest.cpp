// TUIDs: both byte layouts from the same four words, and every interface ID against the
// bytes Linux hosts have in memory.
#include "platform/vst3/IAudioProcessor.h"
#include "platform/vst3/IBStream.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IConnectionPoint.h"
#include "platform/vst3/IEditController.h"
#include "platform/vst3/IHostApplication.h"
#include "platform/vst3/IParameterChanges.h"
#include "platform/vst3/IPlugView.h"
#include "platform/vst3/IPluginFactory.h"

#include <gtest/gtest.h>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Packs four characters into one word with the first character in the highest byte, so a
// big-endian word layout stores them in reading order.
constexpr uint32 FourCC(const char (&text)[5])
{
    return static_cast<uint32>(text[0]) << 24 | static_cast<uint32>(text[1]) << 16
        | static_cast<uint32>(text[2]) << 8 | static_cast<uint32>(text[3]);
}

// One expected layout: the four words given to MakeTuid, the layout to apply, and the resulting
// sixteen bytes as uppercase hex.
struct LayoutCase {
    uint32 words[4];
    TuidLayout layout;
    const char* hex;
};

TEST(Tuid, LaysOutWordsInBothOrders)
{
    // Each word set appears under both layouts, so every pair of rows differs only by the byte
    // swaps the layout makes.
    const LayoutCase cases[] = {
        // COM order swaps the first word and each half of the second; the last two words,
        // here four-character codes, keep reading order.
        { { 0xF2AEE70D, 0x00DE4F4E, FourCC("Abcd"), FourCC("WXYZ") }, TuidLayout::ComCompatible,
            "0DE7AEF2DE004E4F416263645758595A" },
        { { 0xF2AEE70D, 0x00DE4F4E, FourCC("Abcd"), FourCC("WXYZ") }, TuidLayout::WordsBigEndian,
            "F2AEE70D00DE4F4E416263645758595A" },
        { { 0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802 }, TuidLayout::ComCompatible,
            "31FF31E8D5F20143928EBBEE25697802" },
        { { 0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802 }, TuidLayout::WordsBigEndian,
            "E831FF31F2D54301928EBBEE25697802" },
    };
    for (const LayoutCase& c : cases) {
        const Tuid id = MakeTuid(c.words[0], c.words[1], c.words[2], c.words[3], c.layout);
        EXPECT_EQ(TuidToHex(id), c.hex);
    }
#if defined(_WIN32)
    // The native layout is pinned per platform at compile time: COM order on Windows, big-endian
    // words elsewhere.
    static_assert(kNativeTuidLayout == TuidLayout::ComCompatible);
#else
    static_assert(kNativeTuidLayout == TuidLayout::WordsBigEndian);
#endif
}

// The bytes a host of this platform expects, from the ID written as four words in hex: on
// Windows the first word and the two halves of the second reversed (GUID order).
std::string HostOrder(const std::string& wordsHex)
{
    // Outside Windows the four-word hex already is the byte order in memory, so it passes through
    // unchanged.
    if (kNativeTuidLayout == TuidLayout::WordsBigEndian)
        return wordsHex;
    // Two hex digits per byte, so byte 3 is characters 6 and 7.
    const auto at = [&wordsHex](int byte) { return wordsHex.substr(2 * byte, 2); };
    // Example: "0011223344556677…" becomes "3322110055447766…": bytes 0–3 are reversed, then bytes
    // 4–5 and 6–7 are each swapped.
    std::string hex = at(3) + at(2) + at(1) + at(0) + at(5) + at(4) + at(7) + at(6);
    // Bytes 8 to 15 (hex from character 16 on) keep their order.
    return hex + wordsHex.substr(16);
}

TEST(Tuid, InterfaceIdsMatchHostBytes)
{
    const struct {
        const char* name;
        // Held by reference, so each row checks the interface's own constant.
        const Tuid& iid;
        const char* hex;
    } ids[] = {
        { "FUnknown", FUnknown::iid, "0000000000000000C000000000000046" },
        { "IPluginBase", IPluginBase::iid, "22888DDB156E45AE8358B34808190625" },
        { "IPluginFactory", IPluginFactory::iid, "7A4D811C52114A1FAED9D2EE0B43BF9F" },
        { "IPluginFactory2", IPluginFactory2::iid, "0007B650F24B4C0BA464EDB9F00B2ABB" },
        { "IPluginFactory3", IPluginFactory3::iid, "4555A2ABC1234E579B12291036878931" },
        { "IComponent", IComponent::iid, "E831FF31F2D54301928EBBEE25697802" },
        { "IAudioProcessor", IAudioProcessor::iid, "42043F99B7DA453CA569E79D9AAEC33D" },
        { "IProcessContextRequirements", IProcessContextRequirements::iid,
            "2A654303EF764E3D95B5FE83730EF6D0" },
        { "IEditController", IEditController::iid, "DCD7BBE37742448DA874AACC979C759E" },
        { "IEditController2", IEditController2::iid, "7F4EFE59F3204967AC27A3AEAFB63038" },
        { "IConnectionPoint", IConnectionPoint::iid, "70A4156F6E6E4026989148BFAA60D8D1" },
        { "IMessage", IMessage::iid, "936F033BC6C047DBBB0882F813C1E613" },
        { "IComponentHandler", IComponentHandler::iid, "93A0BEA30BD045DB8E890B0CC1E46AC6" },
        { "IPlugView", IPlugView::iid, "5BC32507D06049EAA6151B522B755B29" },
        { "IPlugFrame", IPlugFrame::iid, "367FAF01AFA946938D4DA2A0ED0882A3" },
        { "Linux::IRunLoop", Linux::IRunLoop::iid, "18C3536697764F1A9C5B83857A871389" },
        { "Linux::IEventHandler", Linux::IEventHandler::iid, "561E65C913A0496F813A2C35654D7983" },
        { "Linux::ITimerHandler", Linux::ITimerHandler::iid, "10BDD94F41424774821FAD8FECA72CA9" },
        { "IBStream", IBStream::iid, "C3BF6EA2309947529B6BF9901EE33E9B" },
        { "IParameterChanges", IParameterChanges::iid, "A47796630BB64A56B44384A8466FEB9D" },
        { "IParamValueQueue", IParamValueQueue::iid, "01263A18ED074F6F98C9D3564686F9BA" },
        { "IHostApplication", IHostApplication::iid, "58E595CCDB2D49698B6AAF8C36A664E5" },
    };
    // Each row is compared after HostOrder, so one table of four-word hex serves both platforms;
    // the name labels any failure.
    for (const auto& id : ids)
        EXPECT_EQ(TuidToHex(id.iid), HostOrder(id.hex)) << id.name;
}

TEST(Tuid, EqualityIsAllSixteenBytes)
{
    Tuid changed = IComponent::iid;
    // Flipping the lowest bit of the last byte checks that the comparison reaches the final byte.
    changed.bytes[15] ^= 1;
    // With no layout argument, the four words rebuild exactly IComponent::iid.
    EXPECT_TRUE(TuidEquals(IComponent::iid, MakeTuid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802)));
    EXPECT_FALSE(TuidEquals(IComponent::iid, changed));
    // A null on either side compares unequal, even when both are null.
    EXPECT_FALSE(TuidEquals(IComponent::iid, nullptr));
    EXPECT_FALSE(TuidEquals(nullptr, nullptr));
}

} // namespace
