// The AudioFile functions without libsndfile (the Windows build): WAV files only. Reads
// integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits (plain or extensible
// format), scaling integers as libsndfile does (by 2^(bits - 1)); writes 32-bit float WAV.
#include "tools/host/AudioFile.h"

#include "tools/host/HostError.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tdl::host {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Assembles an unsigned little-endian value from 1 to 4 bytes starting at p: the bytes 34 12 give
// 0x1234.
std::uint32_t Le(const unsigned char* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Appends the low bytes of v, least significant first, the inverse of Le.
void PutLe(std::string& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Float formats are reinterpreted bit for bit. Integers are shifted into the top of 32 bits so
// their sign bit lands on bit 31, then divided by 2^31: 16-bit 0x8000 becomes 0x80000000 and reads
// -1.0, and 0x7FFF reads just under 1.
double Sample(const unsigned char* p, std::uint16_t format, int bits)
{
    if (format == kFormatFloat) {
        if (bits == 32) {
            const std::uint32_t raw = Le(p, 4);
            float f;
            std::memcpy(&f, &raw, 4);
            return f;
        }
        // Two 32-bit halves, low word first, make the 64-bit pattern.
        const std::uint64_t raw = Le(p, 4) | (static_cast<std::uint64_t>(Le(p + 4, 4)) << 32);
        double d;
        std::memcpy(&d, &raw, 8);
        return d;
    }
    if (bits == 8) // unsigned, centred on 128
        return (static_cast<int>(p[0]) - 128) / 128.0;
    const int bytes = bits / 8;
    // A 24-bit sample is shifted left by 8 and a 32-bit one not at all.
    const std::uint32_t raw = Le(p, bytes) << (32 - bits);
    return static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0;
}

} // namespace

AudioBuffer ReadAudioFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw HostError("cannot read audio file " + path + ": cannot open it");
    // The whole file is read into memory; every chunk offset below is checked against size before
    // its bytes are used.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        throw HostError("cannot read audio file " + path + ": not a WAV file");

    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const unsigned char* samples = nullptr;
    std::size_t sampleBytes = 0;
    // Walks the RIFF chunks from just past the 12-byte header while a full 8-byte chunk header
    // remains. A later fmt or data chunk replaces what an earlier one set, and other chunks are
    // skipped.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::size_t length = Le(data + at + 4, 4);
        const unsigned char* body = data + at + 8;
        // A chunk whose declared length runs past the end of the file is cut to the bytes that are
        // there.
        const std::size_t available = std::min(length, size - at - 8);
        if (std::memcmp(data + at, "fmt ", 4) == 0 && available >= 16) {
            format = static_cast<std::uint16_t>(Le(body, 2));
            channels = static_cast<std::uint16_t>(Le(body + 2, 2));
            rate = Le(body + 4, 4);
            bits = static_cast<std::uint16_t>(Le(body + 14, 2));
            if (format == kFormatExtensible && available >= 26)
                format = static_cast<std::uint16_t>(Le(body + 24, 2)); // the sub-format GUID's first word
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            samples = body;
            sampleBytes = available;
        }
        // Chunks are padded to an even length, so a 5-byte chunk advances the offset by 8 + 5 + 1.
        at += 8 + length + (length & 1);
    }
    const bool known = (format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
        || (format == kFormatFloat && (bits == 32 || bits == 64));
    // Only the format and bit-depth pairs that Sample can decode get past this point.
    if (!known || samples == nullptr)
        throw HostError("cannot read audio file " + path + ": not a PCM or float WAV file");
    if (channels < 1 || rate < 1)
        throw HostError("audio file " + path + " has no channels or no sample rate");

    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    // A trailing partial frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
    const std::size_t frames = sampleBytes / frameBytes;
    AudioBuffer audio(channels, static_cast<std::int64_t>(frames), static_cast<double>(rate));
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < channels; ++c)
            audio.channels[c][i] = Sample(samples + i * frameBytes + c * (bits / 8), format, bits);
    return audio;
}

void WriteFloatWav(const std::string& path, const AudioBuffer& audio)
{
    const int channels = audio.ChannelCount();
    const auto rate = static_cast<std::uint32_t>(std::lround(audio.sampleRate));
    if (channels < 1 || rate < 1)
        throw HostError("nothing to write to " + path + " (no channels or no sample rate)");
    const auto frames = static_cast<std::uint32_t>(audio.FrameCount());
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 4;

    // The whole file is built in memory and written in one go, so no file is created when the
    // checks above throw.
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after its own 8-byte header: 36 bytes for the "WAVE" tag,
    // the fmt chunk and the data header, plus the samples.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, kFormatFloat, 2);
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, rate, 4);
    // Byte rate and block align for 4-byte samples: stereo at 48000 Hz gives 384000 and 8.
    PutLe(out, rate * static_cast<std::uint32_t>(channels) * 4, 4);
    PutLe(out, static_cast<std::uint32_t>(channels) * 4, 2);
    PutLe(out, 32, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const auto f = static_cast<float>(audio.channels[static_cast<std::size_t>(c)][i]);
            std::uint32_t raw;
            std::memcpy(&raw, &f, 4);
            PutLe(out, raw, 4);
        }
    std::ofstream file(path, std::ios::binary);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size())))
        throw HostError("cannot write audio file " + path);
}

} // namespace tdl::host
