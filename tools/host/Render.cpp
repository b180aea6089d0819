/*
 * Drives a ProcessingSession that is already processing. RenderThrough copies each block of a
 * whole input into the session, runs process(), forwards the block's output parameter changes and
 * copies the output back. RunBench feeds generated noise and times only the ProcessBlock calls.
 * ChannelUseText puts RenderThrough's channel mapping into words. Both drivers cut the frames into
 * blocks of the session's maxBlockSize, with the last block holding the remainder.
 */
#include "tools/host/Render.h"

#include "tools/host/HostError.h"
#include "tools/host/TestSignal.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tdl::host {

using Steinberg::int32;

AudioBuffer RenderThrough(ProcessingSession& session, const AudioBuffer& input)
{
    if (input.ChannelCount() < 1)
        throw HostError("the input has no channels");
    // With zero frames the loop never runs, and the result is an empty buffer that still has the
    // plug-in's output channel count.
    const std::int64_t total = input.FrameCount();
    AudioBuffer output(session.OutputChannels(), total, input.sampleRate);
    const int32 block = session.Config().maxBlockSize;
    for (std::int64_t start = 0; start < total; start += block) {
        // For 1000 frames and a block of 512, the calls are n = 512 and then n = 488.
        const auto n = static_cast<int32>(std::min<std::int64_t>(block, total - start));
        for (int c = 0; c < session.InputChannels(); ++c) {
            // The clamp repeats the file's last channel. With a mono file and two plug-in inputs,
            // c = 1 reads min(1, 0) = channel 0.
            const auto& source
                = input.channels[static_cast<std::size_t>(std::min(c, input.ChannelCount() - 1))];
            session.SetInput(c, source.data() + start, n);
        }
        session.ProcessBlock(n);
        // This runs after every block, before the next ProcessBlock replaces what the plug-in
        // reported.
        session.DeliverOutputChanges();
        for (int c = 0; c < session.OutputChannels(); ++c)
            session.GetOutput(c, output.channels[static_cast<std::size_t>(c)].data() + start, n);
    }
    return output;
}

namespace {

// "channel 3" or "channels 3-6"
std::string ChannelSpan(int first, int last)
{
    return first == last ? "channel " + std::to_string(first)
                         : "channels " + std::to_string(first) + "-" + std::to_string(last);
}

} // namespace

std::string ChannelUseText(int fileChannels, int pluginInputs)
{
    if (pluginInputs < 1)
        return "no file channel processed (the plug-in has no main input)";
    // With 1 file channel and 2 inputs, this gives "file channel 1 feeding plug-in inputs 1-2 (the
    // last file channel repeated)".
    if (fileChannels < pluginInputs)
        return "file " + ChannelSpan(1, fileChannels) + " feeding plug-in inputs 1-" + std::to_string(pluginInputs)
            + " (the last file channel repeated)";
    std::string text = "file " + ChannelSpan(1, pluginInputs) + " processed";
    if (fileChannels > pluginInputs) {
        const std::string dropped = ChannelSpan(pluginInputs + 1, fileChannels);
        // This drops the leading word of the span. With 6 file channels and 2 inputs, "channels
        // 3-6" becomes "3-6", giving "file channels 1-2 processed, 3-6 dropped".
        text += ", " + dropped.substr(dropped.find(' ') + 1) + " dropped";
    }
    return text;
}

BenchResult RunBench(ProcessingSession& session, double seconds)
{
    using Clock = std::chrono::steady_clock;
    constexpr double kNoisePeak = 0.25118864315095801; // -12 dBFS

    BenchResult result;
    result.channels = session.InputChannels();
    // Negative seconds count as zero. For example, 2.5 s at 48000 Hz gives 120000 frames.
    result.frames
        = static_cast<std::int64_t>(std::floor(std::max(0.0, seconds) * session.Config().sampleRate));
    const int32 block = session.Config().maxBlockSize;
    std::vector<double> noise(static_cast<std::size_t>(block));
    NoiseSource source;
    Clock::duration spent {};
    for (std::int64_t done = 0; done < result.frames; done += block) {
        const auto n = static_cast<int32>(std::min<std::int64_t>(block, result.frames - done));
        for (int c = 0; c < result.channels; ++c) {
            // Every channel draws fresh values from the one fixed-seed source, so the channels
            // differ while whole runs repeat.
            std::generate_n(noise.begin(), n, [&] { return source.Next(kNoisePeak); });
            session.SetInput(c, noise.data(), n);
        }
        // Only the process() call sits inside the timed span. Generating and copying the noise
        // stay outside it.
        const Clock::time_point start = Clock::now();
        session.ProcessBlock(n);
        spent += Clock::now() - start;
    }
    result.processSeconds = std::chrono::duration<double>(spent).count();
    // These guards leave the field at 0 instead of dividing by zero. For example, 48000 frames at
    // 48 kHz processed in 0.1 s give a factor of 10.
    if (result.frames > 0)
        result.nsPerFrame = result.processSeconds * 1e9 / static_cast<double>(result.frames);
    if (result.processSeconds > 0)
        result.realtimeFactor
            = static_cast<double>(result.frames) / session.Config().sampleRate / result.processSeconds;
    return result;
}

} // namespace tdl::host
