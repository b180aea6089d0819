// The command line of tdl-host: its options, their parsing and the usage text.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tdl::host {

// One --set "TITLE=VALUE": the value as written, read against the parameter once the
// plug-in is loaded (a display text, or a number with or without the unit).
struct ParameterSetting {
    std::string title;
    std::string value;
};

constexpr int kDefaultBlockSize = 512;
constexpr int kMaxBlockSize = 65536;

struct Options {
    bool help = false;
    std::string generateTestSignal; // output path
    std::string plugin; // bundle path
    bool list = false;
    std::string input;
    std::string output;
    int blockSize = kDefaultBlockSize;
    std::vector<ParameterSetting> settings;
    bool use64 = false;
    std::string loadState;
    std::string saveState;
    bool bench = false;
    std::optional<double> seconds; // bench length or test-signal length
    double rate = 48000.0; // bench and test-signal rate
    bool editor = false; // show the editor in a window until it is closed
    std::string editorSnapshot; // PNG path of the editor's window
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws UsageError for an unknown option, a missing or malformed value, or options that
// do not go together (an output that would overwrite the input among them).
Options ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();

// The one line the command line prints for a usage mistake, with the pointer to --help.
std::string UsageErrorLine(const UsageError& error);

} // namespace tdl::host
