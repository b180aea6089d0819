// The build-time image checker: a manifest whose images do not match fails with a message
// naming the image; a matching one produces a source registering every image.
#include "graphics_test_support.h"

#include "platform/graphics/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace gfxtest;
namespace fs = std::filesystem;

namespace {

// exitCode stays -1 when the pipe cannot be opened or the tool does not exit normally.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

ToolRun RunTool(const fs::path& manifest, const fs::path& root, const fs::path& out)
{
    // Each argument is quoted so paths with spaces survive the shell. 2>&1 folds the tool's error
    // messages into the captured output. test_anchor names the symbol the generated source must
    // define.
    const std::string command = std::string("\"") + TDL_EMBED_TOOL + "\" \"" + manifest.string() + "\" \""
        + root.string() + "\" \"" + out.string() + "\" test_anchor 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    // fgets splits long lines into chunks, but they are concatenated unchanged.
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class EmbedTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Naming the directory after the process id and the test keeps concurrent test processes
        // and separate tests apart; TearDown removes it.
        root = fs::temp_directory_path()
            / ("tdl_embed_" + std::to_string(::getpid()) + "_"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "img");
        const auto grey = [](int, int) { return IColor(255, 90, 90, 90); };
        // One 8 x 24 image serves as three 8 x 8 frames stacked vertically.
        WriteBytes(root / "img/strip.png", MakePng(8, 24, grey)); // 3 frames of 8 x 8
        const std::vector<unsigned char> good = MakePng(8, 8, grey);
        // A valid PNG with its last 20 bytes dropped starts correctly but is cut short, which the
        // tool reports as damaged.
        WriteBytes(
            root / "img/cut.png", { good.begin(), good.begin() + static_cast<long>(good.size()) - 20 });
        WriteBytes(root / "img/text.png", { 'n', 'o', 't', ' ', 'p', 'n', 'g' });
    }
    void TearDown() override { fs::remove_all(root); }

    ToolRun RunWith(const std::string& lines)
    {
        std::ofstream(root / "manifest.tsv") << "# test manifest\n\n" << lines;
        return RunTool(root / "manifest.tsv", root, root / "out.cpp");
    }

    fs::path root;
};

TEST_F(EmbedTool, MismatchesFailNamingTheImage)
{
    // Fields are id, path, frame count, frame width and frame height. With 3 frames of 8 x 9, the
    // tool expects 8 x 27 against the file's 8 x 24.
    const struct {
        const char* line;
        const char* mentions;
    } cases[] = {
        { "7\timg/strip.png\t3\t8\t9\n", "image 7 (img/strip.png): is 8 x 24 pixels, expected 8 x 27" },
        { "7\timg/strip.png\t4\t8\t8\n", "expected 8 x 32 (4 frames of 8 x 8)" },
        { "7\timg/strip.png\t3\t9\t8\n", "expected 9 x 24" },
        { "8\timg/missing.png\t1\t8\t8\n", "image 8 (img/missing.png): cannot read" },
        { "9\timg/cut.png\t1\t8\t8\n", "image 9 (img/cut.png): damaged" },
        { "10\timg/text.png\t1\t8\t8\n", "image 10 (img/text.png): not a readable PNG" },
        { "7\timg/strip.png\t3\t8\n", "manifest.tsv:3: error: expected 5 tab-separated fields" },
        { "7 img/strip.png 3 8 8\n", "expected 5 tab-separated fields" },
        { "x\timg/strip.png\t3\t8\t8\n", "malformed entry" },
        { "7\timg/strip.png\t0\t8\t8\n", "malformed entry" },
        { "7\timg/strip.png\t3\t8\t8\n7\timg/other.png\t3\t8\t8\n", "image id 7 listed twice" },
        { "7\timg/strip.png\t3\t8\t8\n8\timg/strip.png\t3\t8\t8\n", "path img/strip.png listed twice" },
    };
    // Each case overwrites the manifest. Every failure must exit with 1 and leave no output file
    // behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ToolRun run = RunWith(c.line);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(root / "out.cpp"));
    }
}

TEST_F(EmbedTool, MatchingManifestRegistersEveryImage)
{
    fs::copy_file(root / "img/strip.png", root / "img/strip.png2");
    // A CRLF line ending and a comment between entries are both accepted. The copied file is the
    // same 8 x 24 image, declared as a single 8 x 24 frame.
    const ToolRun ok = RunWith("7\timg/strip.png\t3\t8\t8\r\n# comment\n70\timg/strip.png2\t1\t8\t24\n");
    ASSERT_EQ(ok.exitCode, 0) << ok.output;
    std::stringstream source;
    source << std::ifstream(root / "out.cpp").rdbuf();
    // Image data arrays are numbered kImage0, kImage1 in manifest order, each registered with its
    // own id and path.
    EXPECT_NE(
        source.str().find("ImageRegistry::Register({ 7, \"img/strip.png\", kImage0, sizeof kImage0 });"),
        std::string::npos);
    EXPECT_NE(
        source.str().find("ImageRegistry::Register({ 70, \"img/strip.png2\", kImage1, sizeof kImage1 });"),
        std::string::npos);
    EXPECT_NE(source.str().find("extern \"C\" const int test_anchor = 0;"), std::string::npos);
}

} // namespace
