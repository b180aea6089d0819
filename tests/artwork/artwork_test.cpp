// The committed editor images: they match the editor's image table (ids,
// paths, frame counts, frame sizes, 8-bit RGBA), and the artwork generator
// reproduces them and their manifest byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One row of the image table or manifest: id, path relative to the source root, frame count and
// the size of one frame. The frames of a strip are stacked vertically, which is why the PNG height
// check multiplies frameHeight by frames.
struct ImageRow {
    int id;
    std::string path;
    int frames;
    int frameWidth;
    int frameHeight;
};

// Field-wise equality and a printer let EXPECT_EQ compare rows and show a mismatching row in
// readable form.
bool operator==(const ImageRow& a, const ImageRow& b)
{
    return a.id == b.id && a.path == b.path && a.frames == b.frames && a.frameWidth == b.frameWidth
        && a.frameHeight == b.frameHeight;
}

std::ostream& operator<<(std::ostream& os, const ImageRow& r)
{
    return os << r.id << ' ' << r.path << ' ' << r.frames << ' ' << r.frameWidth << 'x' << r.frameHeight;
}

// The editor's image table.
const std::vector<ImageRow> kImageTable {
    { 100, "resources/img/bkg.png", 1, 1024, 570 },
    { 101, "resources/img/bkg-dynamics1.png", 1, 205, 464 },
    { 102, "resources/img/bkg-dynamics2.png", 1, 204, 466 },
    { 103, "resources/img/bkg-eq.png", 1, 338, 465 },
    { 104, "resources/img/module-move.png", 1, 29, 14 },
    { 105, "resources/img/comp-mode-sel.png", 4, 48, 64 },
    { 106, "resources/img/fader-handle.png", 1, 18, 37 },
    { 107, "resources/img/black-knob-180.png", 180, 80, 80 },
    { 108, "resources/img/purple-knob-100.png", 100, 48, 48 },
    { 109, "resources/img/green-knob-100.png", 100, 48, 48 },
    { 110, "resources/img/blue-knob-100.png", 100, 48, 48 },
    { 111, "resources/img/yellow-knob-100.png", 100, 64, 64 },
    { 112, "resources/img/sat-button.png", 2, 80, 32 },
    { 113, "resources/img/hiss-button.png", 2, 80, 32 },
    { 114, "resources/img/hq-button.png", 2, 80, 32 },
    { 115, "resources/img/rev-button.png", 2, 80, 32 },
    { 116, "resources/img/module-on-off.png", 1, 18, 20 },
    { 117, "resources/img/vu-meter-200px-48.png", 48, 5, 200 },
    { 118, "resources/img/vu-meter-160px-48.png", 48, 5, 160 },
    { 119, "resources/img/gr-meter-21.png", 21, 16, 290 },
    { 120, "resources/img/gr-meter-peak-hold-21.png", 21, 16, 290 },
    { 121, "resources/img/auto-button.png", 2, 80, 32 },
    { 122, "resources/img/bypass-button.png", 2, 80, 32 },
    { 123, "resources/img/vu-meter-peak-hold-200px-48.png", 48, 5, 200 },
    { 124, "resources/img/vu-meter-peak-hold-160px-48.png", 48, 5, 160 },
};

// Relative path, used both under the source root and under the generator's output directory.
constexpr const char* kManifest = "resources/img/manifest.tsv";

fs::path SourceRoot()
{
    // Without TDL_SOURCE_DIR, the test must be started from the source root for the relative paths
    // to resolve.
    const char* root = std::getenv("TDL_SOURCE_DIR");
    return root != nullptr ? fs::path(root) : fs::current_path();
}

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps the byte-for-byte comparisons exact. A file that cannot be opened reads as
    // an empty string rather than raising an error.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::vector<ImageRow> ReadManifest(const fs::path& path)
{
    std::vector<ImageRow> rows;
    std::istringstream in(ReadFile(path));
    std::string line;
    // Blank lines and '#' lines are skipped. Any other line must begin with a number, or std::stoi
    // throws and the test fails.
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        ImageRow row {};
        // The id and the path are split on tabs, so a path may contain spaces. `line` is reused as
        // scratch space for the id, and the three trailing numbers are read with >>, which skips
        // tabs and spaces alike.
        std::getline(fields, line, '\t');
        row.id = std::stoi(line);
        std::getline(fields, row.path, '\t');
        fields >> row.frames >> row.frameWidth >> row.frameHeight;
        rows.push_back(row);
    }
    return rows;
}

// Reads four bytes starting at `at` as an unsigned big-endian integer, the byte order PNG uses;
// bytes 00 00 04 00 give 1024. The cast to unsigned char prevents bytes above 0x7F from
// sign-extending.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST(Artwork, CommittedImagesFollowTheImageTable)
{
    const fs::path root = SourceRoot();
    const std::vector<ImageRow> manifest = ReadManifest(root / kManifest);
    // The manifest must list the same rows in the same order as the table.
    ASSERT_EQ(manifest.size(), kImageTable.size());
    for (std::size_t i = 0; i < kImageTable.size(); ++i)
        EXPECT_EQ(manifest[i], kImageTable[i]);

    for (const ImageRow& row : kImageTable) {
        SCOPED_TRACE(row.path);
        const std::string png = ReadFile(root / row.path);
        // 33 bytes is the signature (8) plus the first chunk's length (4), type (4), IHDR data
        // (13) and CRC (4). The checks below read up to byte 25.
        ASSERT_GE(png.size(), 33u);
        ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        // IHDR must be the first chunk: its type follows the signature and the 4-byte length, at
        // bytes 12 to 15.
        ASSERT_EQ(png.substr(12, 4), "IHDR");
        // Width is at byte 16 and height at byte 20. For example, black-knob-180 must be 80 wide
        // and 180 × 80 = 14400 high.
        EXPECT_EQ(BigEndian32(png, 16), static_cast<std::uint32_t>(row.frameWidth));
        EXPECT_EQ(BigEndian32(png, 20), static_cast<std::uint32_t>(row.frameHeight * row.frames));
        EXPECT_EQ(png[24], 8) << "bit depth";
        EXPECT_EQ(png[25], 6) << "colour type RGBA";
    }
}

TEST(Artwork, GeneratorReproducesCommittedFiles)
{
    // A directory named after the process id keeps concurrent runs apart; it is cleared before the
    // tool runs.
    const fs::path out = fs::temp_directory_path() / ("tdl_artwork_" + std::to_string(getpid()));
    fs::remove_all(out);
    // Both paths are quoted so spaces survive the shell. The tool writes the manifest and images
    // under `out` with the same relative paths as in the source tree.
    const std::string command = std::string("\"") + TDL_ARTWORK_TOOL + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const fs::path root = SourceRoot();
    // EXPECT_TRUE on == keeps gtest from printing whole binary files when they differ.
    EXPECT_TRUE(ReadFile(out / kManifest) == ReadFile(root / kManifest)) << kManifest;
    for (const ImageRow& row : kImageTable)
        EXPECT_TRUE(ReadFile(out / row.path) == ReadFile(root / row.path)) << row.path << " differs";
    fs::remove_all(out);
}

} // namespace
