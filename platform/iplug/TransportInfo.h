// The host's time information for one block, as the framework hands it to the plug-in.
#pragma once

struct TransportInfo {
    double tempo = 120.0;
    double samplePosition = -1.0;
    double ppqPosition = -1.0;
    double lastBarPosition = -1.0;
    double cycleStart = -1.0;
    double cycleEnd = -1.0;
    int numerator = 4;
    int denominator = 4;
    bool playing = false;
    bool cycleActive = false;
};
