// Reading any audio file libsndfile understands, and writing 32-bit float WAV files.
#pragma once

#include "tools/host/AudioBuffer.h"

#include <string>

namespace tdl::host {

// Samples as doubles, integer formats scaled to -1..1. Throws HostError when the file cannot
// be opened or read, or holds no channels.
AudioBuffer ReadAudioFile(const std::string& path);

// A WAV file of 32-bit float samples at the buffer's rate. Throws HostError on failure.
void WriteFloatWav(const std::string& path, const AudioBuffer& audio);

} // namespace tdl::host
