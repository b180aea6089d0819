// The Windows graphics layer's own parts: images from the module's "PNG" resources (here the
// test program's, which carries the editor's 25 images) and text through GDI.
#include "platform/graphics/IGraphics.h"
#include "text_ink.h"

#include <gtest/gtest.h>


namespace {

TEST(WindowsImages, PngResourcesAreFoundByIdWhenThePathEndsInPng)
{
    struct Case {
        int id;
        const char* path;
        int width, height; // 0 when the loader must refuse the image
    };
    const Case cases[] = {
        { 100, "resources/img/bkg.png", 1024, 570 },
        { 121, "RESOURCES/IMG/AUTO-BUTTON.PNG", 80, 64 }, // any letter case
        { 107, "a path the resource is not named by.Png", 80, 80 * 180 }, // the id decides
        { 100, "resources/img/bkg.bmp", 0, 0 }, // not a PNG path: never looked up
        { 100, "", 0, 0 },
        { 99, "resources/img/missing.png", 0, 0 }, // no such resource
        { 125, "resources/img/bkg.png", 0, 0 },
    };
    for (const Case& c : cases) {
        IGraphics g(nullptr, 8, 8);
        const IBitmap bitmap = g.LoadIBitmap(c.id, c.path);
        EXPECT_EQ(bitmap.W, c.width) << c.id << " " << c.path;
        EXPECT_EQ(bitmap.H, c.height) << c.id << " " << c.path;
        if (c.width == 0) {
            EXPECT_TRUE(bitmap.Empty());
            ASSERT_EQ(g.Problems().size(), 1u) << c.id << " " << c.path;
            EXPECT_NE(g.Problems()[0].find("imgResourceFound"), std::string::npos) << g.Problems()[0];
        } else {
            EXPECT_TRUE(g.Problems().empty()) << g.Problems()[0];
        }
    }
}

TEST(WindowsImages, EveryEditorImageIsAResourceOfItsId)
{
    IGraphics g(nullptr, 8, 8);
    for (int id = 100; id <= 124; ++id)
        EXPECT_FALSE(g.LoadIBitmap(id, "x.png").Empty()) << id;
    EXPECT_TRUE(g.Problems().empty()) << g.Problems()[0];
}

TEST(WindowsText, GdiDrawsTheLabelCentredInItsRectangleInItsColour)
{
    IGraphics g(nullptr, 64, 48);
    const IRECT rect(4, 10, 60, 22);
    g.DrawIText(IText(12, IColor(255, 255, 255, 255)), "v3.1.3", rect, 1.0f);
    ASSERT_TRUE(g.Problems().empty()) << g.Problems()[0];

    // GDI centres the advance width, which the last glyph's spacing widens by a pixel or so.
    ExpectWhiteLabel(g.GetSurface(), rect, 200, 3);
}

} // namespace
