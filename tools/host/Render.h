// Driving a processing session: a whole buffer through the plug-in in blocks, and the
// bench run that times the plug-in's process() over generated noise.
#pragma once

#include "tools/host/AudioBuffer.h"
#include "tools/host/ProcessingSession.h"

#include <cstdint>
#include <string>

namespace tdl::host {

// Processes the input in blocks of the session's maximum block size (the last one shorter)
// and returns the main output, one channel per output channel of the plug-in, at the
// input's rate. Input channel c of the plug-in reads file channel c, or the file's last
// channel when the file has fewer (a mono file feeds both sides of a stereo plug-in).
AudioBuffer RenderThrough(ProcessingSession& session, const AudioBuffer& input);

// Which file channels RenderThrough feeds to a plug-in with this many main inputs, and which
// it drops, in words: "file channels 1-2 processed, 3-6 dropped".
std::string ChannelUseText(int fileChannels, int pluginInputs);

struct BenchResult {
    std::int64_t frames = 0;
    int channels = 0; // main input channels the plug-in processed
    double processSeconds = 0; // wall time spent inside process()
    double nsPerFrame = 0;
    double realtimeFactor = 0; // audio duration / processing time
};

// Feeds the session seconds * rate frames of white noise at -12 dBFS peak, block by block,
// and times only the process() calls.
BenchResult RunBench(ProcessingSession& session, double seconds);

} // namespace tdl::host
