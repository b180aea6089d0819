// Panel order by routing: the three panels stand left to right in the order the chain runs
// the modules, all at y 16.
#include "editor/EditorLayout.h"

namespace {

enum class Panel { Dyn1, Eq, Dyn2 };

struct Placement {
    Panel panel;
    int x;
};

constexpr int kRoutedTop = 16;

// One row per "Routing" value; placements are made in column order.
constexpr Placement kRoutes[6][3] = {
    {{Panel::Dyn1, 127}, {Panel::Eq, 343}, {Panel::Dyn2, 693}},
    {{Panel::Dyn2, 127}, {Panel::Eq, 343}, {Panel::Dyn1, 693}},
    {{Panel::Eq, 127}, {Panel::Dyn1, 475}, {Panel::Dyn2, 693}},
    {{Panel::Eq, 127}, {Panel::Dyn2, 475}, {Panel::Dyn1, 693}},
    {{Panel::Dyn1, 127}, {Panel::Dyn2, 343}, {Panel::Eq, 561}},
    {{Panel::Dyn2, 127}, {Panel::Dyn1, 343}, {Panel::Eq, 561}},
};

} // namespace

void EditorLayout::ApplyRouting(int order)
{
    if (order < 0 || order > 5)
        order = 0;
    for (const Placement& p : kRoutes[order]) {
        switch (p.panel) {
        case Panel::Dyn1:
            dynamicsPanels[0].PlaceAt(p.x, kRoutedTop);
            break;
        case Panel::Dyn2:
            dynamicsPanels[1].PlaceAt(p.x, kRoutedTop);
            break;
        case Panel::Eq:
            eqPanel.PlaceAt(p.x, kRoutedTop);
            break;
        }
    }
}
