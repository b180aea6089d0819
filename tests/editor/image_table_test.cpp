// The editor's image table against the images built into the program and against the
// manifest they were built from: ids, paths, frame counts and strip sizes agree.
#include "editor/ImageTable.h"
#include "platform/graphics/IGraphics.h"
#if !defined(_WIN32)
#include "platform/graphics/ImageRegistry.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

TEST(ImageTable, MatchesTheEmbeddedImages)
{
    // A graphics object with no plug is enough to load images.
    IGraphics gfx(nullptr, 1024, 570);
    for (int i = 0; i < EditorImages::kCount; ++i) {
        const EditorImages::Image& image = EditorImages::kAll[i];
        SCOPED_TRACE(image.path);
        // Ids run consecutively from 100 in table order.
        EXPECT_EQ(image.id, 100 + i);

#if !defined(_WIN32) // Windows finds them among the module's resources
        // The registry must resolve each image both ways, id to path and path to id.
        EmbeddedImage byId;
        ASSERT_TRUE(ImageRegistry::FindById(image.id, &byId));
        EXPECT_STREQ(byId.path, image.path);
        EmbeddedImage byPath;
        ASSERT_TRUE(ImageRegistry::FindByPath(image.path, &byPath));
        EXPECT_EQ(byPath.id, image.id);
#endif

        const IBitmap bitmap = gfx.LoadIBitmap(image.id, image.path, image.frames);
        ASSERT_FALSE(bitmap.Empty());
        EXPECT_EQ(bitmap.W, image.frameWidth);
        // Height is the frame height times the frame count, because the frames are stacked
        // vertically.
        EXPECT_EQ(bitmap.H, image.frameHeight * image.frames);
    }
#if !defined(_WIN32)
    EmbeddedImage none;
    EXPECT_FALSE(ImageRegistry::FindById(125, &none));
#endif
    EXPECT_TRUE(gfx.Problems().empty());
}

TEST(ImageTable, MatchesTheManifest)
{
    const char* root = std::getenv("TDL_SOURCE_DIR");
    // TDL_SOURCE_DIR must point at the source tree that holds the manifest.
    ASSERT_NE(root, nullptr);
    std::ifstream manifest(std::string(root) + "/resources/img/manifest.tsv");
    ASSERT_TRUE(manifest.good());
    std::map<int, std::string> lines;
    // Skips blank and '#' lines. stoi reads the leading id and stops at the tab. A repeated id
    // keeps its last line, so the count check below would fail.
    for (std::string line; std::getline(manifest, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        lines[std::stoi(line)] = line;
    }
    ASSERT_EQ(static_cast<int>(lines.size()), EditorImages::kCount);
    for (const EditorImages::Image& image : EditorImages::kAll) {
        std::ostringstream expected;
        // Rebuilds the manifest line from the table entry as five tab-separated fields: id, path,
        // frames, frame width, frame height.
        expected << image.id << '\t' << image.path << '\t' << image.frames << '\t' << image.frameWidth << '\t'
                 << image.frameHeight;
        EXPECT_EQ(lines[image.id], expected.str());
    }
}

} // namespace
