// tdl-host run as a program, as a user runs it: each command line of the tables gives its
// exit status, its exact messages on the standard error and what it must print.
#include "tools/host/AudioFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tdl::host::AudioBuffer;

const std::string kBundle = TDL_PLUGIN_BUNDLE;

struct HostRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs tdl-host with these arguments in the directory dir, without a shell.
HostRun RunHost(const fs::path& dir, const std::vector<std::string>& args)
{
    std::vector<std::string> argv { TDL_HOST_PROGRAM };
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    const fs::path outPath = dir / "stdout.txt";
    const fs::path errPath = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    HostRun run;
    if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

// 500 Hz at 0.25 peak, whole periods only, a different phase on each channel.
AudioBuffer Tone(int channels)
{
    constexpr int kFrames = 4800;
    AudioBuffer audio(channels, kFrames, 48000.0);
    const double step = 2.0 * std::acos(-1.0) * 50.0 / kFrames;
    for (int c = 0; c < channels; ++c)
        for (std::size_t i = 0; i < kFrames; ++i)
            audio.channels[static_cast<std::size_t>(c)][i] = 0.25 * std::sin(step * static_cast<double>(i) + 0.3 * c);
    return audio;
}

struct HostCommandLine : ::testing::Test {
    static void SetUpTestSuite()
    {
        dir = fs::temp_directory_path() / ("tdl-host-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        tdl::host::WriteFloatWav((dir / "in.wav").string(), Tone(2));
        tdl::host::WriteFloatWav((dir / "in6.wav").string(), Tone(6));
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    static fs::path dir;
};
fs::path HostCommandLine::dir;

// The columns of the parameter's row in a --list output (separated by two or more spaces),
// from the title on: title, unit, min, max, default, value and the value texts.
std::vector<std::string> ListedRow(const std::string& listing, const std::string& title)
{
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> columns;
        for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
            const std::size_t gap = line.find("  ", at);
            columns.push_back(line.substr(at, gap - at));
            at = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
        }
        if (columns.size() > 1 && columns[1] == title)
            return { columns.begin() + 1, columns.end() };
    }
    return {};
}

std::string Line(const std::vector<std::string>& args)
{
    std::string line = "tdl-host";
    for (const std::string& arg : args)
        line += " '" + arg + "'";
    return line;
}

// Values a person writes are read against the parameter: list and switch texts (any case),
// numbers with or without the unit. --list then shows the new value after the default.
TEST_F(HostCommandLine, SetTakesTextsAndNumbersWithOrWithoutTheUnit)
{
    using Row = std::vector<std::string>;
    const struct {
        const char* setting;
        Row listed; // the row in --list: title, unit, min, max, default, value (, value texts)
    } cases[] = {
        { "Dyn. 1 Type=FET", { "Dyn. 1 Type", "-", "0", "3", "VCA", "FET", "VCA | FET | OPTO | Expander" } },
        { "Dyn. 2 Type=expander",
            { "Dyn. 2 Type", "-", "0", "3", "VCA", "Expander", "VCA | FET | OPTO | Expander" } },
        { "Eq On/Off=off", { "Eq On/Off", "-", "0", "1", "on", "off", "off | on" } },
        { "Bypass=1", { "Bypass", "-", "0", "1", "off", "on", "off | on" } },
        { "Routing=Eq -> Dyn2 -> Dyn1", { "Routing", "-", "0", "5", "Dyn1 -> Eq -> Dyn2", "Eq -> Dyn2 -> Dyn1" } },
        { "Routing=4", { "Routing", "-", "0", "5", "Dyn1 -> Eq -> Dyn2", "Dyn1 -> Dyn2 -> Eq" } },
        { "Dyn. 1 Thresh.=-30", { "Dyn. 1 Thresh.", "dB", "-60", "0", "0.0", "-30.0" } },
        { "Dyn. 1 Thresh.=-30dB", { "Dyn. 1 Thresh.", "dB", "-60", "0", "0.0", "-30.0" } },
        { "Dyn. 1 Thresh.= -30 dB ", { "Dyn. 1 Thresh.", "dB", "-60", "0", "0.0", "-30.0" } },
        { "Low Pass Freq.=8000 hz", { "Low Pass Freq.", "Hz", "2000", "20000", "20000", "8000" } },
        { "Output Gain=30", { "Output Gain", "dB", "-60", "30", "0.0", "30.0" } },
    };
    for (const auto& c : cases) {
        const std::vector<std::string> args { "--plugin", kBundle, "--set", c.setting, "--list" };
        const HostRun run = RunHost(dir, args);
        EXPECT_EQ(run.status, 0) << Line(args);
        EXPECT_EQ(run.err, "") << Line(args);
        Row listed = ListedRow(run.out, c.listed[0]);
        if (listed.size() > c.listed.size())
            listed.resize(c.listed.size()); // the routing texts are not repeated in each case
        EXPECT_EQ(listed, c.listed) << Line(args) << '\n' << run.out;
    }
}

// Every mistake gives one line on the standard error: usage mistakes exit with 2 and point
// to --help; a value the plug-in cannot take, or a plug-in that cannot be loaded, exits with 1.
TEST_F(HostCommandLine, EachMistakeGivesOneLineAndItsExitStatus)
{
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        { { "--frobnicate" }, 2, "tdl-host: unknown option \"--frobnicate\" (tdl-host --help shows the options)" },
        { { "--plugin", kBundle, "--bench", "--block", "65537" }, 2,
            "tdl-host: --block needs a whole number from 1 to 65536 (tdl-host --help shows the options)" },
        { { "--plugin", kBundle, "--set", "Dyn. 1 Type", "--list" }, 2,
            "tdl-host: --set needs TITLE=VALUE, not \"Dyn. 1 Type\" (tdl-host --help shows the options)" },
        { { "--plugin", kBundle, "--input", "in.wav", "--output", "./in.wav" }, 2,
            "tdl-host: --output ./in.wav would overwrite the input; name another file (tdl-host --help shows "
            "the options)" },
        { { "--plugin", kBundle, "--set", "Dyn. 1 Thresh.=-80", "--list" }, 1,
            "tdl-host: error: --set \"Dyn. 1 Thresh.=-80\": -80 is outside the range -60 to 0 dB (--list shows "
            "every range)" },
        { { "--plugin", kBundle, "--set", "Output Gain=30.5dB", "--list" }, 1,
            "tdl-host: error: --set \"Output Gain=30.5dB\": 30.5 is outside the range -60 to 30 dB (--list shows "
            "every range)" },
        { { "--plugin", kBundle, "--set", "Dyn. 1 Type=Tube", "--list" }, 1,
            "tdl-host: error: --set \"Dyn. 1 Type=Tube\": \"Tube\" is not one of \"VCA\", \"FET\", \"OPTO\", "
            "\"Expander\" (nor a number from 0 to 3)" },
        { { "--plugin", kBundle, "--set", "Dyn. 1 Type=7", "--list" }, 1,
            "tdl-host: error: --set \"Dyn. 1 Type=7\": 7 is outside the range 0 to 3 (--list shows every range)" },
        { { "--plugin", kBundle, "--set", "Dyn. 1 Thresh.=-30 Hz", "--list" }, 1,
            "tdl-host: error: --set \"Dyn. 1 Thresh.=-30 Hz\": \"-30 Hz\" is not a number in dB" },
        { { "--plugin", kBundle, "--set", "Dyn. 1 Ratio=4:1", "--list" }, 1,
            "tdl-host: error: --set \"Dyn. 1 Ratio=4:1\": \"4:1\" is not a number" },
        { { "--plugin", kBundle, "--set", "Threshold=-30", "--list" }, 1,
            "tdl-host: error: --set \"Threshold=-30\": no parameter titled \"Threshold\" (--list shows the titles)" },
        { { "--plugin", "Missing.vst3", "--list" }, 1,
            "tdl-host: error: no VST3 bundle at Missing.vst3: that directory does not exist" },
    };
    for (const auto& c : cases) {
        const HostRun run = RunHost(dir, c.args);
        EXPECT_EQ(run.status, c.status) << Line(c.args);
        EXPECT_EQ(run.err, c.message + "\n") << Line(c.args);
    }
    EXPECT_EQ(ReadAll(dir / "in.wav").size(), fs::file_size(dir / "in.wav")); // still there
}

// Processing says which file channels the plug-in gets, warns about dropped ones, and prints
// the levels in and out.
TEST_F(HostCommandLine, ProcessingReportsChannelsAndLevels)
{
    const struct {
        const char* input;
        std::string warning;
        std::string channels;
    } cases[] = {
        { "in.wav", "", "2 -> 2/2 channels (file channels 1-2 processed)" },
        { "in6.wav", "tdl-host: warning: in6.wav has 6 channels, the plug-in 2: file channels 1-2 processed, 3-6 dropped\n",
            "6 -> 2/2 channels (file channels 1-2 processed, 3-6 dropped)" },
    };
    for (const auto& c : cases) {
        const std::vector<std::string> args { "--plugin", kBundle, "--input", c.input, "--output", "out.wav" };
        const HostRun run = RunHost(dir, args);
        EXPECT_EQ(run.status, 0) << Line(args);
        EXPECT_EQ(run.err, c.warning) << Line(args);
        EXPECT_NE(run.out.find(c.channels), std::string::npos) << run.out;
        // The tone's peak is 0.25 (-12.0 dBFS) and its RMS 3 dB below.
        EXPECT_NE(run.out.find("  input  peak -12.0 dBFS, RMS -15.1 dBFS\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("  output peak -"), std::string::npos) << run.out;
        EXPECT_EQ(tdl::host::ReadAudioFile((dir / "out.wav").string()).ChannelCount(), 2);
    }
    const HostRun help = RunHost(dir, { "--help" });
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("block size of processing and bench, 1 to 65536"), std::string::npos);
}

} // namespace
