// tdl-host: a command-line VST3 host. See UsageText() for what it does.
#include "tools/host/AudioFile.h"
#include "tools/host/CommandLine.h"
#include "tools/host/EditorCommands.h"
#include "tools/host/HostError.h"
#include "tools/host/Levels.h"
#include "tools/host/PluginInstance.h"
#include "tools/host/ProcessingSession.h"
#include "tools/host/Render.h"
#include "tools/host/Report.h"
#include "tools/host/TestSignal.h"
#include "tools/host/VstModule.h"

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>

namespace {

using namespace tdl::host;

// The same --seconds option sets both lengths: the bench runs 10 s when it is absent, and a
// generated test signal lasts 6 s.
constexpr double kDefaultBenchSeconds = 10.0;
constexpr double kDefaultSignalSeconds = 6.0;

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    // The whole file is read in binary mode; an empty file gives an empty vector, which is handed
    // to LoadState unchanged.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw HostError("cannot open state file " + path);
    std::vector<std::uint8_t> bytes { std::istreambuf_iterator<char>(file),
        std::istreambuf_iterator<char>() };
    if (file.bad())
        throw HostError("error reading state file " + path);
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The stream is checked only after close(), so a failure to open, write or flush all ends in
    // the same error. An existing file is truncated first.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file)
        throw HostError("cannot write state file " + path);
}

const char* SampleSizeName(bool use64)
{
    return use64 ? "64-bit" : "32-bit";
}

// The steps run in this order: restore state, apply --set values (so they override the restored
// state), list, render, bench, editor, and save state last. Each of the render and bench steps
// builds its own ProcessingSession and finishes it before the next step.
void RunPlugin(const Options& options)
{
    // The module is declared before the plug-in, so the plug-in is destroyed first, while its
    // library is still loaded.
    VstModule module(options.plugin);
    PluginInstance plugin(module.Factory());

    if (!options.loadState.empty()) {
        const std::vector<std::uint8_t> state = ReadBytes(options.loadState);
        plugin.LoadState(state);
        std::cout << "restored " << state.size() << " state bytes from " << options.loadState << '\n';
    }
    for (const ParameterSetting& setting : options.settings)
        plugin.SetParameterText(setting.title, setting.value);
    if (options.list) {
        PrintFactory(std::cout, module.Factory());
        PrintBuses(std::cout, plugin);
        PrintParameters(std::cout, plugin.Parameters());
    }

    if (!options.input.empty()) {
        const AudioBuffer input = ReadAudioFile(options.input);
        ProcessConfig config;
        // Rendering uses the file's own sample rate, not options.rate.
        config.sampleRate = input.sampleRate;
        config.maxBlockSize = options.blockSize;
        // Mono stays mono; any other channel count asks for stereo. A 4-channel file therefore
        // asks for 2 channels and gets a warning if the session takes fewer than 4.
        config.channels = input.ChannelCount() == 1 ? 1 : 2;
        config.use64 = options.use64;
        ProcessingSession session(plugin, config);
        const std::string channelUse = ChannelUseText(input.ChannelCount(), session.InputChannels());
        if (input.ChannelCount() > session.InputChannels())
            Warn(options.input + " has " + std::to_string(input.ChannelCount()) + " channels, the plug-in "
                + std::to_string(session.InputChannels()) + ": " + channelUse);
        const AudioBuffer output = RenderThrough(session, input);
        session.Finish();
        WriteFloatWav(options.output, output);
        std::cout << "processed " << options.input << " -> " << options.output << ": " << input.FrameCount()
                  << " frames at " << input.sampleRate << " Hz, " << input.ChannelCount() << " -> "
                  << session.InputChannels() << "/" << session.OutputChannels() << " channels (" << channelUse
                  << "), block " << options.blockSize << ", " << SampleSizeName(options.use64) << '\n'
                  << "  input  " << LevelsText(MeasureLevels(input)) << '\n'
                  << "  output " << LevelsText(MeasureLevels(output)) << '\n';
    }

    if (options.bench) {
        ProcessConfig config;
        // The bench always runs stereo at options.rate, whatever the input file was.
        config.sampleRate = options.rate;
        config.maxBlockSize = options.blockSize;
        config.channels = 2;
        config.use64 = options.use64;
        ProcessingSession session(plugin, config);
        const BenchResult result = RunBench(session, options.seconds.value_or(kDefaultBenchSeconds));
        session.Finish();
        // std::fixed and the precisions apply only to the two timing figures; the trailing
        // std::defaultfloat switches cout back from fixed notation.
        std::cout << "bench \"" << plugin.ClassName() << "\": " << result.frames << " frames of "
                  << result.channels << "-channel noise at " << options.rate << " Hz, block "
                  << options.blockSize << ", " << SampleSizeName(options.use64) << ": " << std::fixed
                  << std::setprecision(2) << result.nsPerFrame << " ns per frame, " << std::setprecision(1)
                  << result.realtimeFactor << "x real time\n"
                  << std::defaultfloat;
    }

    if (!options.editorSnapshot.empty())
        SnapshotEditor(plugin, options.editorSnapshot);
    if (options.editor)
        ShowEditor(plugin);

    if (!options.saveState.empty()) {
        const std::vector<std::uint8_t> state = plugin.SaveState();
        WriteBytes(options.saveState, state);
        std::cout << "saved " << state.size() << " state bytes to " << options.saveState << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    try {
        // argv[0] is skipped, so the parser sees only the user's arguments.
        const Options options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << UsageText();
            return 0;
        }
        // The test signal is written before any plug-in work, so one call can both generate a
        // signal and use it.
        if (!options.generateTestSignal.empty()) {
            const double seconds = options.seconds.value_or(kDefaultSignalSeconds);
            WriteFloatWav(options.generateTestSignal, GenerateTestSignal(options.rate, seconds));
            std::cout << "wrote test signal " << options.generateTestSignal << ": " << seconds
                      << " s, stereo, " << options.rate << " Hz\n";
        }
        if (!options.plugin.empty())
            RunPlugin(options);
        return 0;
    } catch (const UsageError& error) {
        std::cerr << UsageErrorLine(error) << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "tdl-host: error: " << error.what() << '\n';
        return 1;
    }
}
