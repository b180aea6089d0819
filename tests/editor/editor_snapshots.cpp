// Writes PNGs of the editor for looking at: the defaults, every routing order, a switched-off
// module, a module set to "OPTO", and every meter lit. Usage: editor_snapshots <output directory>
#include "EditorTestPlug.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Builds a fresh plug per image so no setting carries over between snapshots. setUp runs before
// any drawing. The result is false if writing fails or if any problem was recorded; the PNG is
// kept and the problems are printed.
bool Snapshot(const std::string& dir, const char* name, const std::function<void(EditorTestPlug&)>& setUp)
{
    EditorTestPlug plug;
    setUp(plug);
    // Two passes: knobs hand their parts position and grey state during the first.
    plug.Gfx().DrawAll();
    plug.Gfx().DrawAll();
    const std::string path = dir + "/editor-" + name + ".png";
    std::string error;
    // On failure WritePng fills error, which is printed next to the path.
    if (!plug.Gfx().WritePng(path.c_str(), &error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    for (const std::string& problem : plug.Gfx().Problems())
        std::fprintf(stderr, "%s: %s\n", name, problem.c_str());
    std::printf("%s\n", path.c_str());
    return plug.Gfx().Problems().empty();
}

// Converts a plain value to its normalised form before passing it to EditorSetParam, so callers
// can write a type as 2.0 or a routing order as an integer.
void Set(EditorTestPlug& plug, int param, double value)
{
    plug.EditorSetParam(param, plug.GetParam(param)->NormalizedOf(value));
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means a usage error; 1 means at least one snapshot failed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // ok &= lets every later snapshot still be written after one fails.
    bool ok = Snapshot(dir, "defaults", [](EditorTestPlug&) {});
    for (int order = 0; order < 6; ++order) {
        const std::string name = "routing-" + std::to_string(order);
        ok &= Snapshot(dir, name.c_str(), [order](EditorTestPlug& p) { Set(p, ParamIndex::Routing, order); });
    }
    ok &= Snapshot(dir, "dyn1-off", [](EditorTestPlug& p) { Set(p, ParamIndex::Dyn1On, 0.0); });
    ok &= Snapshot(dir, "dyn2-opto", [](EditorTestPlug& p) { Set(p, ParamIndex::Dyn2Type, 2.0); });
    // Ramped values give each bar its own height: main meters run from 0.6 to 0.6 + 0.02 * 15 =
    // 0.9, panel meters from 0.5 to 0.85.
    ok &= Snapshot(dir, "meters", [](EditorTestPlug& p) {
        const EditorLayout& e = *p.editor;
        for (int i = 0; i < EditorLayout::kMeterCount; ++i)
            p.SetEditorControlValue(e.meterIndex[i], 0.6 + 0.02 * i);
        for (int i = 0; i < 8; ++i) {
            p.SetEditorControlValue(e.eqPanel.meterIndex[i], 0.5 + 0.05 * i);
            for (const DynamicsPanel& d : e.dynamicsPanels)
                p.SetEditorControlValue(d.meterIndex[i], 0.5 + 0.05 * i);
        }
        for (const DynamicsPanel& d : e.dynamicsPanels) {
            p.SetEditorControlValue(d.grIndex, 0.3);
            p.SetEditorControlValue(d.grHoldIndex, 0.5);
        }
    });
    return ok ? 0 : 1;
}
