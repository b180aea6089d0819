/*
 * Turns the tdl-host argument list into an Options value and supplies the help text and the
 * one-line usage error. ParseCommandLine first walks the arguments once, filling fields option by
 * option and converting numbers and --set pairs through the helpers. Only then does it check how
 * the filled fields combine, so a mistake in a single argument is reported before any conflict
 * between arguments. Every problem is thrown as UsageError, and --help cuts the combination checks
 * short.
 */
#include "tools/host/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tdl::host {
namespace {

// Accepts only text that strtod consumes to the end and that is a finite, in-range double: "-30"
// passes, while "30dB", "inf" and "1e999" do not. Leading spaces are accepted because strtod skips
// them.
double ParseNumber(const std::string& option, const std::string& text)
{
    // strtod sets errno only on failure, so a stale ERANGE left by earlier code would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // For empty text, end already equals the string's end, so without the empty test "" would read
    // as 0.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        throw UsageError(option + " needs a number, not \"" + text + "\"");
    return value;
}

ParameterSetting ParseSetting(const std::string& text)
{
    // Splits at the last '=', so a title may contain '=' but a value may not: "A=B=3" gives title
    // "A=B" and value "3". An empty title or value is refused.
    const auto equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
        throw UsageError("--set needs TITLE=VALUE, not \"" + text + "\"");
    return ParameterSetting { text.substr(0, equals), text.substr(equals + 1) };
}

// Whether two paths name the same file, also through links or different spellings; a path
// that does not exist yet is compared by its normalised form.
bool SameFile(const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // equivalent reports an error code when either path does not exist, so a not-yet-created
    // output falls through to the normalised comparison.
    if (fs::equivalent(a, b, ec))
        return true;
    // weakly_canonical resolves the existing leading part of the path and normalises the rest; if
    // that fails, the raw strings are compared instead.
    const fs::path canonicalA = fs::weakly_canonical(a, ec);
    if (ec)
        return a == b;
    const fs::path canonicalB = fs::weakly_canonical(b, ec);
    return ec ? a == b : canonicalA == canonicalB;
}

} // namespace

const char* UsageText()
{
    return R"(Usage: tdl-host [options]

Load a VST3 plug-in bundle as a host does, list it, process audio through it, time it.

  --plugin BUNDLE.vst3          the plug-in bundle to load
  --list                        print the factory, class and bus information, and each
                                parameter's unit, minimum, maximum, default, current value
                                and (lists and switches) its value texts
  --input FILE --output FILE    process FILE (any format libsndfile reads) at its own
                                sample rate; write a 32-bit float WAV file and print the
                                peak and RMS levels in and out. A mono file feeds both
                                sides of a stereo plug-in; of a file with more channels
                                than the plug-in has, the first ones are processed and the
                                rest dropped (the host says which). FILE is never
                                overwritten: the output must be another file
  --block N                     block size of processing and bench, 1 to 65536
                                (default 512)
  --set "TITLE=VALUE"           set the parameter titled TITLE before processing;
                                repeatable. VALUE is one of the parameter's value texts
                                ("FET", "on", "Dyn1 -> Eq -> Dyn2") or a number in its
                                own unit, with or without the unit ("-30", "-30 dB").
                                A number outside the parameter's range is an error that
                                names the range (--list shows every range)
  --64bit                       process 64-bit samples (the plug-in must support them)
  --load-state FILE             restore the component state bytes from FILE first
  --save-state FILE             save the component state bytes to FILE at the end
  --bench                       time the plug-in over generated stereo noise and report
                                nanoseconds per frame
  --seconds S                   bench length (default 10) or test-signal length (default 6)
  --rate HZ                     bench and test-signal sample rate (default 48000)
  --editor                      show the plug-in's editor in a window until it is closed;
                                it opens once processing and bench have finished, so its
                                meters show the end of the signal (on Linux: needs an X
                                display)
  --editor-snapshot FILE.png    draw the editor in a window, after any processing, and
                                write what the window shows to FILE.png
  --generate-test-signal FILE   write a stereo test signal (tones stepping in level, noise
                                bursts) as a 32-bit float WAV file; runs before the rest
  --help                        print this text

Exit status: 0 done, 1 the plug-in or a file failed or a --set value was refused,
2 a mistake on the command line.

Examples:
  tdl-host --generate-test-signal in.wav
  tdl-host --plugin ~/.vst3/TarvixDuskline.vst3 --list
  tdl-host --plugin ~/.vst3/TarvixDuskline.vst3 --input in.wav --output out.wav \
      --set "Dyn. 1 Type=FET" --set "Dyn. 1 Thresh.=-30 dB" --set "Eq On/Off=on"
  tdl-host --plugin My.vst3 --bench --seconds 20 --rate 96000 --block 64
)";
}

std::string UsageErrorLine(const UsageError& error)
{
    return std::string("tdl-host: ") + error.what() + " (tdl-host --help shows the options)";
}

// Options are read left to right. A repeated option keeps its last value, except --set, which adds
// each pair to the list.
Options ParseCommandLine(const std::vector<std::string>& args)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> inlineValue;
        // "--option=value" is split at its first '=', so "--set=A=1" carries the value "A=1".
        // Single-dash arguments such as -h are never split.
        if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
            inlineValue = option.substr(equals + 1);
            option.resize(equals);
        }
        // Takes the inline value if there was one; otherwise it consumes the next argument by
        // advancing i, so that argument is not read as an option itself.
        const auto value = [&]() -> std::string {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                throw UsageError(option + " needs a value");
            return args[++i];
        };
        // Switches refuse an inline value, so "--list=yes" is an error rather than being taken as
        // true.
        const auto flag = [&] {
            if (inlineValue)
                throw UsageError(option + " takes no value");
        };

        if (option == "--help" || option == "-h") {
            flag();
            options.help = true;
        } else if (option == "--plugin") {
            options.plugin = value();
        } else if (option == "--list") {
            flag();
            options.list = true;
        } else if (option == "--input") {
            options.input = value();
        } else if (option == "--output") {
            options.output = value();
        } else if (option == "--block") {
            // Read as a double, so whole-valued forms such as "512.0" or "1e3" pass, while 64.5
            // and 0 are refused.
            const double block = ParseNumber(option, value());
            if (block < 1 || block > kMaxBlockSize || block != std::floor(block))
                throw UsageError("--block needs a whole number from 1 to " + std::to_string(kMaxBlockSize));
            options.blockSize = static_cast<int>(block);
        } else if (option == "--set") {
            options.settings.push_back(ParseSetting(value()));
        } else if (option == "--64bit") {
            flag();
            options.use64 = true;
        } else if (option == "--load-state") {
            options.loadState = value();
        } else if (option == "--save-state") {
            options.saveState = value();
        } else if (option == "--bench") {
            flag();
            options.bench = true;
        } else if (option == "--seconds") {
            // Stays empty unless given, which leaves the choice between the bench default and the
            // test-signal default to the caller.
            options.seconds = ParseNumber(option, value());
            if (*options.seconds <= 0 || *options.seconds > 3600)
                throw UsageError("--seconds needs a length above 0 and at most 3600");
        } else if (option == "--rate") {
            options.rate = ParseNumber(option, value());
            if (options.rate < 8000 || options.rate > 768000)
                throw UsageError("--rate needs a sample rate from 8000 to 768000");
        } else if (option == "--editor") {
            flag();
            options.editor = true;
        } else if (option == "--editor-snapshot") {
            options.editorSnapshot = value();
        } else if (option == "--generate-test-signal") {
            options.generateTestSignal = value();
        } else {
            // Quotes the argument as written, inline value included.
            throw UsageError("unknown option \"" + args[i] + "\"");
        }
    }
    // Help skips every combination check, so --help works alongside any other options.
    if (options.help)
        return options;

    // Block size, rate, seconds and --64bit on their own do not count as using the plug-in.
    const bool usesPlugin = options.list || !options.input.empty() || options.bench
        || !options.settings.empty() || !options.loadState.empty() || !options.saveState.empty()
        || options.editor || !options.editorSnapshot.empty();
    if (usesPlugin && options.plugin.empty())
        throw UsageError("--plugin is needed for that");
    if (!options.plugin.empty() && !usesPlugin)
        throw UsageError("--plugin needs something to do: --list, --input, --bench, --editor or a state file");
    // This runs before the input/output pairing check. "--output x.wav" alone therefore reports
    // nothing to do, while adding --generate-test-signal makes it report that --input and --output
    // go together.
    if (options.generateTestSignal.empty() && options.plugin.empty())
        throw UsageError("nothing to do");
    if (options.input.empty() != options.output.empty())
        throw UsageError("--input and --output go together");
    // Reached only with both paths set, since the pairing check above has passed.
    if (!options.input.empty() && SameFile(options.input, options.output))
        throw UsageError("--output " + options.output + " would overwrite the input; name another file");
    // Parameter values reach a processor only with a block, so a saved state would not hold them.
    if (!options.settings.empty() && !options.saveState.empty() && options.input.empty() && !options.bench)
        throw UsageError("--set with --save-state needs a processing run (--input or --bench)");
    return options;
}

} // namespace tdl::host
