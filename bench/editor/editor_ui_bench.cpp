// The open editor's cost on the host's user-interface thread, through the VST3 view as a Linux
// host runs it: the bundle loaded by the host's code, its view in a window of the host's with
// the host's run loop (the 40 ms timer, the X connection watched), and audio processed on a
// thread of its own at real-time pace (48 kHz, 512-frame blocks). Each case runs the run loop
// for a few seconds and reports, over that time, the user-interface thread's CPU time in % of
// one core (ui_cpu_pct) and the bytes the process wrote per second, that is its X connections
// (write_kb_per_s). The reference is the same run loop and audio without an editor. Every case
// has an Xvfb server of its own; "NoShm" ones run it without MIT-SHM, so every pixel sent
// crosses the connection.
#include "tests/support/xvfb_server.h"
#include "tools/host/EditorWindowX11.h"
#include "tools/host/PlugFrame.h"
#include "tools/host/PluginInstance.h"
#include "tools/host/ProcessingSession.h"
#include "tools/host/TestSignal.h"
#include "tools/host/VstModule.h"

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kNoisePeak = 0.25118864315095801; // -12 dBFS
constexpr auto kWarmUp = 1s;
constexpr auto kMeasured = 5s;
// Silence long enough for every meter and peak hold to fall to rest.
constexpr int kRestBlocks = static_cast<int>(4 * kRate / kBlock);

enum class Audio { Off, Silence, Noise };

struct Scene {
    bool editor = true;
    Audio audio = Audio::Silence;
    bool hidden = false; // the host unmaps its window before the measured time
    bool sharedMemory = true;
};

// Processes blocks at real-time pace on a thread of its own for as long as it lives.
class PacedAudio {
public:
    PacedAudio(tdl::host::ProcessingSession& session, Audio audio)
        : thread_([this, &session, audio] {
            tdl::host::NoiseSource noise;
            std::vector<double> samples(kBlock, 0.0);
            auto next = std::chrono::steady_clock::now();
            while (!done_) {
                for (int c = 0; c < session.InputChannels(); ++c) {
                    if (audio == Audio::Noise) {
                        for (double& s : samples)
                            s = noise.Next(kNoisePeak);
                    }
                    session.SetInput(c, samples.data(), kBlock);
                }
                session.ProcessBlock(kBlock);
                next += std::chrono::microseconds(static_cast<long long>(kBlock * 1e6 / kRate));
                std::this_thread::sleep_until(next);
            }
        })
    {
    }
    ~PacedAudio()
    {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_ { false };
    std::thread thread_;
};

double ThreadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Bytes the process has written so far (every write and writev, the X connections' included).
double BytesWritten()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0.0;
    while (io >> key >> value) {
        if (key == "wchar:")
            return value;
    }
    return 0.0;
}

void SetHostWindowMapped(unsigned long window, bool mapped)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    if (mapped)
        XMapWindow(display, window);
    else
        XUnmapWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
}

void EditorCost(benchmark::State& state, Scene scene)
{
    try {
        tdl::test::XvfbServer server(scene.sharedMemory);
        if (!server.Running()) {
            state.SkipWithError(server.Problem().c_str());
            return;
        }
        tdl::host::VstModule module(TDL_PLUGIN_BUNDLE);
        tdl::host::PluginInstance plugin(module.Factory());
        std::unique_ptr<tdl::host::ProcessingSession> session;
        if (scene.audio != Audio::Off) {
            tdl::host::ProcessConfig config;
            config.sampleRate = kRate;
            config.maxBlockSize = kBlock;
            session = std::make_unique<tdl::host::ProcessingSession>(plugin, config);
        }
        std::unique_ptr<tdl::host::EditorWindow> window;
        tdl::host::IPtr<tdl::host::PlugFrame> bareLoop;
        if (scene.editor)
            window = std::make_unique<tdl::host::EditorWindow>(plugin.Controller(), "editor cost");
        else
            bareLoop = tdl::host::IPtr<tdl::host::PlugFrame>::Adopt(tdl::host::PlugFrame::Create(true));
        const auto run = [&](std::chrono::milliseconds time) {
            if (window)
                window->Run(time);
            else
                bareLoop.get()->RunFor(time);
        };
        if (session) {
            // Fast-forwarded silence: the meters are at rest when the paced audio starts.
            std::vector<double> silence(kBlock, 0.0);
            for (int c = 0; c < session->InputChannels(); ++c)
                session->SetInput(c, silence.data(), kBlock);
            for (int i = 0; i < kRestBlocks; ++i)
                session->ProcessBlock(kBlock);
        }
        std::unique_ptr<PacedAudio> audio;
        if (session)
            audio = std::make_unique<PacedAudio>(*session, scene.audio);
        if (scene.hidden && window)
            SetHostWindowMapped(window->WindowId(), false);
        run(std::chrono::duration_cast<std::chrono::milliseconds>(kWarmUp));

        double cpu = 0.0, bytes = 0.0, seconds = 0.0;
        for (auto _ : state) {
            const double cpu0 = ThreadCpuSeconds();
            const double bytes0 = BytesWritten();
            const auto start = std::chrono::steady_clock::now();
            run(std::chrono::duration_cast<std::chrono::milliseconds>(kMeasured));
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cpu += ThreadCpuSeconds() - cpu0;
            bytes += BytesWritten() - bytes0;
        }
        audio.reset();
        if (scene.hidden && window)
            SetHostWindowMapped(window->WindowId(), true);
        state.counters["ui_cpu_pct"] = benchmark::Counter(100.0 * cpu / seconds);
        state.counters["write_kb_per_s"] = benchmark::Counter(bytes / 1000.0 / seconds);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void Register(const char* name, Scene scene)
{
    benchmark::RegisterBenchmark(name, [scene](benchmark::State& state) { EditorCost(state, scene); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
}

const int kRegistered = [] {
    Register("NoEditor_Noise", { false, Audio::Noise, false, true });
    Register("Editor_NoAudio", { true, Audio::Off, false, true });
    Register("Editor_Silence", { true, Audio::Silence, false, true });
    Register("Editor_Noise", { true, Audio::Noise, false, true });
    Register("Editor_Hidden_Noise", { true, Audio::Noise, true, true });
    Register("Editor_Silence_NoShm", { true, Audio::Silence, false, false });
    Register("Editor_Noise_NoShm", { true, Audio::Noise, false, false });
    return 0;
}();

} // namespace
