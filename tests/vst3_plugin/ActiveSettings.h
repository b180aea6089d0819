// Settings that put every part of the plug-in to work: all equaliser bands and both filters
// in use, the first dynamics slot a compressing VCA and the second a compressing FET,
// saturation and hiss on. Plain values by parameter title, types before their times.
#pragma once

#include <utility>
#include <vector>

namespace bundle_test {

struct PlainSetting {
    const char* title;
    double plain;
};

inline std::vector<PlainSetting> ActiveSettings(bool oversampling)
{
    std::vector<PlainSetting> settings = {
        {"Hi Pass Freq.", 80.0},     {"Low Pass Freq.", 12000.0}, {"Hi Shelf Freq.", 6000.0},
        {"Hi Shelf Gain", 4.0},      {"Low Shelf Freq.", 100.0},  {"Low Shelf Gain", 3.0},
        {"Low Mid Freq.", 400.0},    {"Low Mid Gain", -3.0},      {"Low Mid Q", 1.5},
        {"Hi Mid Freq.", 3000.0},    {"Hi Mid Gain", 2.5},        {"Hi Mid Q", 2.0},
        {"Filter Freq.", 8000.0},    {"Filter Gain", -2.0},       {"Filter Q", 1.0},
        {"Dyn. 1 Type", 0.0},        {"Dyn. 2 Type", 1.0},        {"Dyn. 1 Thresh.", -30.0},
        {"Dyn. 1 Ratio", 4.0},       {"Dyn. 1 Attack", 5.0},      {"Dyn. 1 Release", 200.0},
        {"Dyn. 2 Thresh.", -30.0},   {"Dyn. 2 Ratio", 6.0},       {"Dyn. 2 Attack", 0.2},
        {"Dyn. 2 Release", 300.0},   {"Analogue Sat. On/Off", 1.0}, {"Analogue Hiss On/Off", 1.0},
    };
    if (oversampling)
        settings.push_back({"Oversampling", 1.0});
    return settings;
}

} // namespace bundle_test
