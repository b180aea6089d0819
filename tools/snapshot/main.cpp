// Writes a PNG of the plug-in's editor after it has processed a few seconds of a test signal,
// so the meters show a live picture. Usage: tdl-editor-snapshot <out.png>
#include "core/Creation.h"
#include "core/TarvixDuskline.h"
#include "platform/graphics/IGraphics.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
        return 2;
    }
    constexpr double kRate = 48000.0;
    constexpr int kBlock = 512;
    std::unique_ptr<TarvixDuskline> plug(CreateTarvixDuskline());
    plug->SetupProcessing(kRate, kBlock);
    plug->GetParam(ParamIndex::Dyn1Threshold)->SetFromNormalized(0.6);
    plug->GetParam(ParamIndex::Dyn1Ratio)->SetFromNormalized(0.5);
    plug->ApplyParameterChange(ParamIndex::Dyn1Threshold);
    plug->ApplyParameterChange(ParamIndex::Dyn1Ratio);
    TransportInfo playing;
    playing.playing = true;
    plug->SetHostTransport(playing);

    // A 220 Hz tone with a slow swell, stereo, three seconds (ending at the swell's top).
    std::vector<double> left(kBlock), right(kBlock);
    double* in[2] = {left.data(), right.data()};
    const double twoPi = 2.0 * std::acos(-1.0);
    long frame = 0;
    for (int block = 0; block < static_cast<int>(3 * kRate) / kBlock; ++block) {
        for (int i = 0; i < kBlock; ++i, ++frame) {
            const double t = frame / kRate;
            const double level = 0.5 * (1.0 - std::cos(twoPi * 0.5 * t)) * 0.7;
            left[i] = level * std::sin(twoPi * 220.0 * t);
            right[i] = level * std::sin(twoPi * 220.0 * t + 0.3);
        }
        IPlugBase::ScopedLock lock(plug->Mutex());
        plug->ProcessStereoBlock(in, in, kBlock);
    }

    auto* graphics = dynamic_cast<IGraphics*>(plug->Graphics());
    if (!graphics) {
        std::fprintf(stderr, "the plug-in has no editor\n");
        return 1;
    }
    // Two passes: knobs hand their parts position and grey state during the first.
    graphics->DrawAll();
    graphics->DrawAll();
    std::string error;
    if (!graphics->WritePng(argv[1], &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::printf("wrote %s\n", argv[1]);
    return 0;
}
