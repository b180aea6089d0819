/*
 * Reads audio through libsndfile into an AudioBuffer and writes an AudioBuffer out as a 32-bit
 * float WAV. Both directions move samples in interleaved chunks of kChunkFrames frames, which are
 * split into the buffer's per-channel vectors on reading and gathered from them on writing. The
 * file handle sits in a unique_ptr whose deleter calls sf_close, so the file is closed on return
 * and on every thrown HostError alike.
 */
#include "tools/host/AudioFile.h"

#include "tools/host/HostError.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tdl::host {
namespace {

struct FileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, FileCloser>;

// Frames per libsndfile call; the interleaved scratch vector holds this many frames of every
// channel.
constexpr sf_count_t kChunkFrames = 4096;

} // namespace

AudioBuffer ReadAudioFile(const std::string& path)
{
    SF_INFO info {};
    SoundFile file(sf_open(path.c_str(), SFM_READ, &info));
    // With no handle there is nothing to ask, so sf_strerror(nullptr) reports why the last sf_open
    // failed.
    if (!file)
        throw HostError("cannot read audio file " + path + ": " + sf_strerror(nullptr));
    if (info.channels < 1 || info.samplerate < 1)
        throw HostError("audio file " + path + " has no channels or no sample rate");

    // Starts with zero frames and grows each channel by push_back, so the frame count comes from
    // what is actually read rather than from the header.
    AudioBuffer audio(info.channels, 0, static_cast<double>(info.samplerate));
    std::vector<double> interleaved(static_cast<std::size_t>(kChunkFrames * info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_double(file.get(), interleaved.data(), kChunkFrames);
        // A count of zero ends the loop both at the end of the file and on a read error; the
        // sf_error check after the loop tells the two apart.
        if (frames <= 0)
            break;
        for (int c = 0; c < info.channels; ++c) {
            auto& channel = audio.channels[static_cast<std::size_t>(c)];
            for (sf_count_t i = 0; i < frames; ++i)
                channel.push_back(interleaved[static_cast<std::size_t>(i * info.channels + c)]);
        }
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        throw HostError("error reading audio file " + path + ": " + sf_strerror(file.get()));
    return audio;
}

void WriteFloatWav(const std::string& path, const AudioBuffer& audio)
{
    const int channels = audio.ChannelCount();
    const auto rate = static_cast<int>(std::lround(audio.sampleRate));
    if (channels < 1 || rate < 1)
        throw HostError("nothing to write to " + path + " (no channels or no sample rate)");
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SoundFile file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file)
        throw HostError("cannot write audio file " + path + ": " + sf_strerror(nullptr));

    const std::int64_t total = audio.FrameCount();
    std::vector<double> interleaved(static_cast<std::size_t>(kChunkFrames * channels));
    for (std::int64_t start = 0; start < total; start += kChunkFrames) {
        // The last chunk is shorter: 10000 frames go out as 4096, 4096 and 1808.
        const sf_count_t frames = std::min<sf_count_t>(kChunkFrames, total - start);
        for (sf_count_t i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                interleaved[static_cast<std::size_t>(i * channels + c)]
                    = audio.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(start + i)];
        if (sf_writef_double(file.get(), interleaved.data(), frames) != frames)
            throw HostError("error writing audio file " + path + ": " + sf_strerror(file.get()));
    }
}

} // namespace tdl::host
