// Bitmap loading: built-in images by id and path, the per-id cache, and missing or damaged
// images reported without a crash.
#include "graphics_test_support.h"

#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/SharedImages.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>

using namespace gfxtest;

namespace {

// The manifest tests/graphics/images/manifest.tsv, embedded by tdl_embed_images.
struct ManifestRow {
    int id;
    const char* path;
    int frames, frameW, frameH;
    IColor firstPixel;
};
// These rows must agree with make_test_images: knob.png is 6 x 30 split into 5 frames of 6, and
// button.png is 10 x 8 split into 2 frames of 4. firstPixel lists alpha first, then R, G and B.
const ManifestRow kManifest[] = {
    { 9501, "img/panel.png", 1, 20, 12, { 255, 10, 20, 30 } },
    { 9502, "img/knob.png", 5, 6, 6, { 255, 0, 0, 0 } },
    { 9503, "img/button.png", 2, 10, 4, { 128, 0, 128, 205 } },
};

TEST(ImageLoading, EmbeddedImagesAreFoundByIdAndByPath)
{
    RecordingPlug plug;
    IGraphics g(&plug, 40, 30);
    for (const ManifestRow& row : kManifest) {
        SCOPED_TRACE(row.path);
        EmbeddedImage byId, byPath;
        ASSERT_TRUE(ImageRegistry::FindById(row.id, &byId));
        ASSERT_TRUE(ImageRegistry::FindByPath(row.path, &byPath));
        // Looking up by id and by path must reach the same embedded bytes, which the pointer
        // comparison checks.
        EXPECT_EQ(byId.data, byPath.data);

        const IBitmap bitmap = g.LoadIBitmap(row.id, row.path, row.frames);
        ASSERT_FALSE(bitmap.Empty());
        EXPECT_EQ(bitmap.W, row.frameW);
        // The bitmap keeps the whole strip, so H is frames times frame height (knob: 5 * 6 = 30),
        // and FrameH divides it back.
        EXPECT_EQ(bitmap.H, row.frameH * row.frames);
        EXPECT_EQ(bitmap.N, row.frames);
        EXPECT_EQ(bitmap.FrameH(), row.frameH);

        // An unknown id still finds the image by its path.
        const IBitmap viaPath = g.LoadIBitmap(row.id + 1000, row.path, row.frames);
        EXPECT_EQ(viaPath.W, row.frameW);

        IBitmapControl control(&plug, 0, 0, bitmap);
        // Copy at weight 1 writes the source pixel unblended, so the button's alpha-128 pixel
        // reads back exactly as stored.
        g.DrawBitmap(bitmap, 0, 0, 0, { IChannelBlend::Method::Copy, 1.0f });
        EXPECT_EQ(g.GetSurface().PixelAt(0, 0), row.firstPixel);
    }
    EXPECT_TRUE(g.Problems().empty());
}

// Several loads must share one decode. A weak_ptr watches that decode without keeping it alive.
TEST(ImageLoading, EachImageIsDecodedOncePerProcessAndGoesWithItsLastContext)
{
    RegisterTestImages();
    RecordingPlug plug;
    std::weak_ptr<const DecodedImage> shared;
    {
        IGraphics g(&plug, 10, 10);
        const IBitmap first = g.LoadIBitmap(kStrip4.id, kStrip4.path, 4);
        const IBitmap second = g.LoadIBitmap(kStrip4.id, kStrip4.path, 4);
        // A different path and frame count still return the same decode, because the cache is
        // keyed by id. The frame height becomes 32 / 2 = 16.
        const IBitmap otherFrames = g.LoadIBitmap(kStrip4.id, "any/other/path.png", 2);
        ASSERT_NE(first.image, nullptr);
        EXPECT_EQ(first.image, second.image);
        EXPECT_EQ(first.image, otherFrames.image);
        EXPECT_EQ(otherFrames.N, 2);
        EXPECT_EQ(otherFrames.FrameH(), 16);

        auto other = std::make_unique<IGraphics>(&plug, 10, 10);
        // A second context receives the same image pointer, so the cache spans contexts.
        EXPECT_EQ(other->LoadIBitmap(kStrip4.id, kStrip4.path, 4).image, first.image);
        EmbeddedImage found;
        ASSERT_TRUE(ImageRegistry::FindById(kStrip4.id, &found));
        std::string why;
        // The shared_ptr returned here is a temporary; only the weak reference outlives this
        // statement.
        shared = DecodeShared(ImageFileBytes { found.data, found.size }, &why);
        EXPECT_EQ(shared.lock().get(), first.image);
        other.reset();
        EXPECT_FALSE(shared.expired()); // g still holds it
    }
    // Once g and every bitmap it returned leave scope, no owner remains.
    EXPECT_TRUE(shared.expired());
}

// A context that is never drawn allocates no surface; a window's first need does.
TEST(ImageLoading, TheSurfaceIsAllocatedOnlyWhenFirstNeeded)
{
    RecordingPlug plug;
    IGraphics g(&plug, 30, 20);
    EXPECT_FALSE(g.HasSurface());
    // Before EnsureSurface, GetSurface yields a zero-width surface rather than allocating one.
    EXPECT_EQ(g.GetSurface().Width(), 0);
    Surface& surface = g.EnsureSurface();
    EXPECT_TRUE(g.HasSurface());
    EXPECT_EQ(surface.Width(), 30);
    EXPECT_EQ(surface.Height(), 20);
    // Repeat calls return the same surface object.
    EXPECT_EQ(&g.EnsureSurface(), &surface);
}

// PNG files built chunk by chunk, each chunk with a correct checksum, so that the damage lies
// where a case puts it.
void PutBE32(std::vector<unsigned char>& out, unsigned long v)
{
    // Bytes are written most significant first, as PNG lengths and checksums are stored: 13
    // becomes 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void PutChunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data)
{
    // The length counts only the data bytes. The checksum covers the type and data but not the
    // length, which is why start is taken after it.
    PutBE32(png, data.size());
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    // crc32(0, nullptr, 0) yields zlib's initial checksum value.
    PutBE32(png, crc32(crc32(0, nullptr, 0), png.data() + start, static_cast<uInt>(png.size() - start)));
}

// An RGBA PNG declaring w x h pixels whose single IDAT chunk holds idat.
std::vector<unsigned char> BuiltPng(unsigned w, unsigned h, const std::vector<unsigned char>& idat)
{
    std::vector<unsigned char> png = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::vector<unsigned char> header;
    PutBE32(header, w);
    PutBE32(header, h);
    // These are bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods
    // 0.
    header.insert(header.end(), { 8, 6, 0, 0, 0 });
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", idat);
    PutChunk(png, "IEND", {});
    return png;
}

std::vector<unsigned char> Deflated(std::size_t zeroBytes)
{
    std::vector<unsigned char> raw(zeroBytes, 0);
    // compressBound sizes the buffer for the worst case, and the resize then trims it to the bytes
    // compress actually wrote.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> out(size);
    compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

TEST(ImageLoading, DamagedImagesAreReportedByNameAndDrawNothing)
{
    const std::vector<unsigned char> good
        = MakePng(16, 16, [](int x, int y) { return IColor(255, x, y, 0); });
    std::vector<unsigned char> badCrc = good;
    // The offset is the 8-byte signature, plus 4 length bytes, plus 4 type bytes, plus 13 IHDR
    // data bytes, which gives 29, the first checksum byte. Flipping it leaves every other byte
    // intact.
    badCrc[29] ^= 0xff; // inside the IHDR checksum
    // These are fixed deterministic bytes in place of a zlib stream, so the case is identical on
    // every run.
    std::vector<unsigned char> scrambled(200);
    for (std::size_t i = 0; i < scrambled.size(); ++i)
        scrambled[i] = static_cast<unsigned char>(i * 37 + 11);

    struct Case {
        int id;
        const char* path;
        std::vector<unsigned char> bytes;
    };
    // The huge-size case declares 100000 x 100000 RGBA, which is 4 * 10^10 bytes. The short case's
    // 16 rows each need a filter byte plus 64, which is 1040 bytes, against only 10 supplied.
    const Case cases[] = {
        { 9101, "bad/truncated.png", { good.begin(), good.begin() + static_cast<long>(good.size() / 2) } },
        { 9102, "bad/not-a-png.png", { 'h', 'e', 'l', 'l', 'o' } },
        { 9103, "bad/bad-header-crc.png", badCrc },
        { 9104, "bad/huge-size.png", BuiltPng(100000, 100000, Deflated(10)) },
        { 9105, "bad/short-pixel-data.png", BuiltPng(16, 16, Deflated(10)) },
        { 9106, "bad/scrambled-pixel-data.png", BuiltPng(16, 16, scrambled) },
        { 9107, "bad/empty.png", {} },
    };
    RecordingPlug plug;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case gets its own id, path and fresh context, so Problems starts empty every time.
        RegisterPng(c.id, c.path, c.bytes);
        IGraphics g(&plug, 16, 16);
        const IBitmap bitmap = g.LoadIBitmap(c.id, c.path, 1);
        EXPECT_TRUE(bitmap.Empty());
        ASSERT_EQ(g.Problems().size(), 1u);
        const std::string& message = g.Problems()[0];
        // The message must name both id and path, as in "image 9103 (bad/bad-header-crc.png)".
        EXPECT_NE(message.find("image " + std::to_string(c.id) + " (" + c.path + ")"), std::string::npos)
            << message;

        // Loading again reports nothing new; the empty record draws nothing.
        g.LoadIBitmap(c.id, c.path, 1);
        EXPECT_EQ(g.Problems().size(), 1u);
        g.AttachControl(new IBitmapControl(&plug, 0, 0, bitmap));
        g.DrawAll();
        // Without a background, transparent black at (0, 0) shows that the attached bitmap control
        // drew nothing.
        EXPECT_EQ(g.GetSurface().PixelAt(0, 0), IColor(0, 0, 0, 0));
    }
}

TEST(ImageLoading, MissingImageIsReported)
{
    RecordingPlug plug;
    IGraphics g(&plug, 4, 4);
    // Neither the id nor the path is registered, so loading yields an empty bitmap and exactly one
    // problem.
    EXPECT_TRUE(g.LoadIBitmap(9999, "resources/img/nowhere.png", 3).Empty());
    ASSERT_EQ(g.Problems().size(), 1u);
    EXPECT_NE(g.Problems()[0].find("image 9999 (resources/img/nowhere.png)"), std::string::npos);
}

} // namespace
