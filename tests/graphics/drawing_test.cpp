// The draw pass: list order, blending through alpha x weight, the plain-copy background, frame
// selection, grey-out, hiding, the dirty-area repaint and text.
#include "graphics_test_support.h"
#include "text_ink.h"

#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IFaderControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/graphics/ITextControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace gfxtest;

namespace {

// Each test gets a fresh 64 x 48 IGraphics bound to its own RecordingPlug. plug is declared before
// g, so it is already constructed when g receives its address; members are built in declaration
// order.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestImages(); }

    // Loads through the fixture's g, taking the frame count from the TestImage entry.
    IBitmap Load(const TestImage& image) { return g.LoadIBitmap(image.id, image.path, image.frames); }
    IColor At(int x, int y) const { return g.GetSurface().PixelAt(x, y); }

    RecordingPlug plug;
    IGraphics g { &plug, 64, 48 };
};

TEST_F(Drawing, BackgroundIsCopiedAsItIsAndLaterControlsDrawOverEarlierOnes)
{
    EXPECT_EQ(g.AttachBackground(kBackground.id, kBackground.path), 0);
    IBitmapControl* lower = new IBitmapControl(&plug, 10, 10, Load(kStrip4));
    IBitmapControl* upper = new IBitmapControl(&plug, 14, 14, Load(kStrip4));
    EXPECT_EQ(g.AttachControl(lower), 1);
    EXPECT_EQ(g.AttachControl(upper), 2);
    upper->SetValueFromPlug(1.0); // white frame over the red one
    g.DrawAll();

    EXPECT_EQ(At(5, 0), IColor(10, 20, 0, 50)); // alpha kept, nothing blended
    EXPECT_EQ(At(30, 40), IColor(255, 120, 160, 50));
    // lower covers 10..17 and upper starts at 14, so (11,11) shows only lower's frame 0.
    EXPECT_EQ(At(11, 11), IColor(255, 255, 0, 0));
    EXPECT_EQ(At(15, 15), IColor(255, 255, 255, 255));
    EXPECT_EQ(At(21, 21), IColor(255, 255, 255, 255));
    EXPECT_EQ(At(22, 22), IColor(255, 88, 88, 50)); // right and bottom are exclusive

    // A background attached after other controls still goes to the front of the list.
    IGraphics late(&plug, 64, 48);
    // The strip control is attached first and takes index 0. The background attached afterwards
    // still returns 0, and the control's red frame 0 stays on top at (1,1).
    late.AttachControl(new IBitmapControl(&plug, 0, 0, late.LoadIBitmap(kStrip4.id, kStrip4.path, 4)));
    EXPECT_EQ(late.AttachBackground(kBackground.id, kBackground.path), 0);
    late.DrawAll();
    EXPECT_EQ(late.GetSurface().PixelAt(1, 1), IColor(255, 255, 0, 0));
}

TEST_F(Drawing, ImagesBlendThroughAlphaTimesWeight)
{
    struct Case {
        const TestImage* image;
        float weight;
    };
    // Covers a half-alpha image and an opaque one at full and quarter weight. Weight 0 must leave
    // the pixel beneath unchanged.
    const Case cases[] = { { &kHalfAlpha, 1.0f }, { &kHalfAlpha, 0.25f }, { &kStrip4, 1.0f },
        { &kStrip4, 0.25f }, { &kHalfAlpha, 0.0f } };
    const IColor beneath { 255, 40, 80, 120 }; // kSolid
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image->path << " weight " << c.weight);
        IGraphics local(&plug, 8, 8);
        local.DrawBitmap(local.LoadIBitmap(kSolid.id, kSolid.path), 0, 0, 0, {});
        local.DrawBitmap(local.LoadIBitmap(c.image->id, c.image->path, c.image->frames), 0, 0, 0,
            { IChannelBlend::Method::Alpha, c.weight });

        // Effective opacity is source alpha / 255 times weight. For example, the half-alpha image
        // at weight 0.25 gives a ≈ 0.125, so red ≈ 40 + 160 × 0.125 = 60, with ±1 allowed for
        // rounding.
        const IColor source = c.image == &kHalfAlpha ? IColor(128, 200, 100, 0) : IColor(255, 255, 0, 0);
        const double a = source.A / 255.0 * c.weight;
        const IColor got = local.GetSurface().PixelAt(3, 3);
        EXPECT_NEAR(got.R, beneath.R + (source.R - beneath.R) * a, 1.0);
        EXPECT_NEAR(got.G, beneath.G + (source.G - beneath.G) * a, 1.0);
        EXPECT_NEAR(got.B, beneath.B + (source.B - beneath.B) * a, 1.0);
        // The destination stays fully opaque whatever the weight.
        EXPECT_EQ(got.A, 255);
    }
}

TEST_F(Drawing, ValueSelectsTheFrame)
{
    struct Case {
        int frames;
        double value;
        int frame;
    };
    // The cases pin the rule: value × (frames − 1) rounded to the nearest frame, halves up,
    // clamped to the strip, with NaN giving frame 0. For example, 0.5/47 × 47 = 0.5 picks frame 1
    // while 0.49/47 picks 0, and a one-frame strip always gives 0.
    const Case cases[] = {
        { 48, 0.0, 0 },
        { 48, 1.0, 47 },
        { 48, 0.5, 24 },
        { 48, 0.49 / 47, 0 },
        { 48, 0.5 / 47, 1 },
        { 48, -0.5, 0 },
        { 48, 1.5, 47 },
        { 48, std::nan(""), 0 },
        { 2, 0.49, 0 },
        { 2, 0.5, 1 },
        { 4, 1.0 / 3, 1 },
        { 4, 2.0 / 3, 2 },
        { 1, 1.0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IBitmapControl::FrameForValue(c.value, c.frames), c.frame)
            << c.frames << " frames, " << c.value;

    // Drawn: a 48-frame strip whose frame k has red 5k.
    IBitmapControl* meter = new IBitmapControl(&plug, 0, 0, Load(kMeter48));
    g.AttachControl(meter);
    for (const double v : { 0.0, 0.5, 1.0 }) {
        g.SetControlFromPlug(0, v);
        // A plain Draw is enough because SetControlFromPlug marks the meter dirty.
        g.Draw();
        EXPECT_EQ(At(1, 1).R, 5 * IBitmapControl::FrameForValue(v, 48)) << v;
    }
}

TEST_F(Drawing, GreyedControlsDrawAtQuarterWeightAndHiddenOnesNotAtAll)
{
    g.AttachBackground(kBackground.id, kBackground.path);
    IBitmapControl* greyed = new IBitmapControl(&plug, 0, 10, Load(kStrip4));
    IBitmapControl* hidden = new IBitmapControl(&plug, 20, 10, Load(kStrip4));
    g.AttachControl(greyed);
    g.AttachControl(hidden);
    greyed->GreyOut(true);
    hidden->Hide(true);
    g.DrawAll();

    EXPECT_FLOAT_EQ(greyed->BlendWeight(), 0.25f);
    const IColor under(255, 4, 44, 50); // background at (1, 11)
    // A quarter weight of the red frame over the background: red ≈ 4 + 251 × 0.25 ≈ 67, green 44 ×
    // 0.75 = 33.
    EXPECT_NEAR(At(1, 11).R, under.R + (255 - under.R) * 0.25, 1.0);
    EXPECT_NEAR(At(1, 11).G, under.G * 0.75, 1.0);
    // The hidden control leaves the background untouched.
    EXPECT_EQ(At(21, 11), IColor(255, 84, 44, 50));

    greyed->GreyOut(false);
    hidden->Hide(false);
    EXPECT_FLOAT_EQ(greyed->BlendWeight(), 1.0f);
    g.Draw();
    EXPECT_EQ(At(1, 11), IColor(255, 255, 0, 0));
    EXPECT_EQ(At(21, 11), IColor(255, 255, 0, 0));
}

TEST_F(Drawing, DrawPassRepaintsOnlyDirtyAreasIncludingWhereAControlWas)
{
    g.AttachBackground(kBackground.id, kBackground.path);
    IBitmapControl* moving = new IBitmapControl(&plug, 0, 0, Load(kStrip4));
    IBitmapControl* still = new IBitmapControl(&plug, 40, 30, Load(kStrip4));
    g.AttachControl(moving);
    g.AttachControl(still);
    g.DrawAll();
    EXPECT_FALSE(g.IsDirty());
    // DrawAll leaves nothing pending, so the next pass repaints nothing.
    EXPECT_TRUE(g.Draw().Empty());

    // Moving marks nothing, yet the pass repaints both the old and the new place.
    moving->MoveKeepingSize(20, 20);
    EXPECT_FALSE(moving->IsDirty());
    // The 8 x 8 control went from (0,0) to (20,20), so the repainted bounds run from the old
    // corner to the new one, 0..28 on both axes.
    EXPECT_EQ(g.Draw().Bounds(), IRECT(0, 0, 28, 28));
    // Where the control used to be, only the background remains.
    EXPECT_EQ(At(1, 1), IColor(255, 4, 4, 50));
    EXPECT_EQ(At(21, 21), IColor(255, 255, 0, 0));

    still->SetValueFromPlug(1.0);
    // Only the still control's own 8 x 8 rectangle is repainted.
    EXPECT_EQ(g.Draw().Bounds(), IRECT(40, 30, 48, 38));
    EXPECT_EQ(At(41, 31), IColor(255, 255, 255, 255));
}

TEST_F(Drawing, MarksThatChangeNoPictureRepaintNothing)
{
    g.AttachBackground(kBackground.id, kBackground.path);
    IBitmapControl* left = new IBitmapControl(&plug, 0, 0, Load(kStrip4));
    IBitmapControl* right = new IBitmapControl(&plug, 40, 30, Load(kStrip4));
    g.AttachControl(left);
    g.AttachControl(right);
    g.DrawAll();
    // A copy, so it can be compared after later passes overwrite the surface.
    const Surface before = g.GetSurface();

    // Marked, greyed and shown as they are, or given a value within the same frame.
    g.SetAllControlsDirty();
    // A mark-all whose controls would draw exactly as before yields an empty region, so redundant
    // marks cost no repaint.
    EXPECT_TRUE(g.Draw().Empty());
    left->GreyOut(false);
    right->Hide(false);
    left->SetValueFromPlug(0.1); // still frame 0 of 4
    EXPECT_TRUE(g.Draw().Empty());
    const Surface& after = g.GetSurface();
    // Compares the whole buffer row stride by row stride, padding included.
    EXPECT_TRUE(
        std::equal(after.Pixels(), after.Pixels() + after.StrideBytes() * after.Height(), before.Pixels()));

    // Two changes far apart repaint two rectangles, not the box around both.
    left->SetValueFromPlug(1.0);
    right->GreyOut(true);
    const DirtyRegion region = g.Draw();
    ASSERT_EQ(region.Count(), 2);
    EXPECT_TRUE(region.Covers(left->GetRECT()));
    EXPECT_TRUE(region.Covers(right->GetRECT()));
    // (20,20) lies between the two rectangles and must stay outside the region.
    EXPECT_FALSE(region.Contains(20, 20));
    g.SetAllControlsDirty();
    // After that repaint, marking everything again changes nothing drawn.
    EXPECT_TRUE(g.Draw().Empty());
    right->GreyOut(false);
    // Ungreying right alone repaints exactly its rectangle.
    EXPECT_EQ(g.Draw().Bounds(), right->GetRECT());
}

TEST(DirtyRegionTest, MergesOnlyWhereNoPixelIsWasted)
{
    struct Case {
        const char* what;
        std::vector<IRECT> added;
        std::vector<IRECT> expected;
    };
    // Empty rectangles are dropped, a contained one is absorbed, and rectangles sharing an edge
    // merge. Distant ones stay apart, and a merge that comes to touch a third rectangle merges
    // again.
    const Case cases[] = {
        { "nothing", {}, {} },
        { "empty rectangles", { IRECT(), IRECT(5, 5, 5, 9) }, {} },
        { "inside another", { IRECT(0, 0, 10, 10), IRECT(2, 2, 4, 4) }, { IRECT(0, 0, 10, 10) } },
        { "touching edges", { IRECT(0, 0, 10, 10), IRECT(0, 10, 10, 12) }, { IRECT(0, 0, 10, 12) } },
        { "far apart", { IRECT(0, 0, 5, 200), IRECT(900, 0, 905, 200) },
            { IRECT(0, 0, 5, 200), IRECT(900, 0, 905, 200) } },
        { "a merge reaching a third", { IRECT(0, 0, 10, 10), IRECT(20, 0, 30, 10), IRECT(10, 0, 20, 10) },
            { IRECT(0, 0, 30, 10) } },
    };
    for (const Case& c : cases) {
        DirtyRegion region;
        for (const IRECT& r : c.added)
            region.Add(r);
        // Compared as a sequence, so the order of the region's rectangles matters too.
        EXPECT_EQ(std::vector<IRECT>(region.begin(), region.end()), c.expected) << c.what;
    }

    // Beyond the limit, still every pixel added is covered, within the limit's count.
    DirtyRegion many;
    std::vector<IRECT> added;
    for (int i = 0; i < 40; ++i) {
        // Each rectangle is 5 x 30 and they are spaced 20 apart, so none touch. The region can
        // only stay within its limit by merging over pixels never added.
        added.emplace_back(i * 20, (i % 3) * 50, i * 20 + 5, (i % 3) * 50 + 30);
        many.Add(added.back());
    }
    EXPECT_LE(many.Count(), DirtyRegion::kMaxRects);
    for (const IRECT& r : added)
        EXPECT_TRUE(many.Intersects(r) && many.Contains(r.L, r.T) && many.Contains(r.R - 1, r.B - 1));
}

TEST_F(Drawing, FaderHandleFollowsTheValue)
{
    IGraphics tall(&plug, 40, 200);
    IFaderControl* fader
        = new IFaderControl(&plug, 10, 4, 160, kGain, tall.LoadIBitmap(kHandle.id, kHandle.path));
    tall.AttachControl(fader);
    // The width is 18 and the height is the given length 160, starting at (10,4).
    EXPECT_EQ(fader->GetRECT(), IRECT(10, 4, 28, 164));
    const struct {
        double value;
        int top;
    } cases[] = { { 1.0, 4 }, { 0.0, 127 }, { 0.5, 65 }, { 0.99, 5 }, { 0.01, 125 } };
    for (const auto& c : cases) {
        fader->SetValueFromPlug(c.value);
        EXPECT_EQ(fader->HandleTop(), c.top) << c.value;
        tall.DrawAll();
        const Surface& s = tall.GetSurface();
        EXPECT_EQ(s.PixelAt(12, c.top), IColor(255, 255, 255, 0)) << c.value;
        EXPECT_EQ(s.PixelAt(12, c.top + 36), IColor(255, 255, 255, 0)) << c.value;
        // tall has no background, so everything outside the handle stays transparent.
        EXPECT_EQ(s.PixelAt(12, c.top + 37).A, 0) << c.value;
        EXPECT_EQ(s.PixelAt(12, c.top - 1).A, 0) << c.value;
    }
}

TEST_F(Drawing, TextIsCentredInItsRectangleWithItsColour)
{
    const IRECT rect(4, 10, 60, 22);
    const IText white(12, IColor(255, 255, 255, 255));
    g.AttachControl(new ITextControl(&plug, rect, white, "v3.1.3"));
    g.DrawAll();
    // The streamed message is built only on failure, so the first problem is indexed only when the
    // list is non-empty.
    ASSERT_TRUE(g.Problems().empty()) << g.Problems()[0];

    // Full white somewhere; centred horizontally within a pixel or two.
    ExpectWhiteLabel(g.GetSurface(), rect, 255, 2);
}

} // namespace
