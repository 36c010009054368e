#include "tamrixmaxutils/viewport/nodecolors.h"

#include <host/graphicswindow.h>
#include <host/node.h>

namespace Tamrix::Utils {

Optional<Color> getNodeStateColor(const INode* const node) {
    if (node->Dependent()) {
        return Color(GetUIColor(COLOR_DEPENDENT));
    }
    if (node->Selected()) {
        return Color(GetSelColor());
    }
    if (node->IsFrozen()) {
        return Color(GetFreezeColor());
    }
    return {};
}

Color getNodeDisplayColor(const INode* const node) {
    return getNodeStateColor(node).valueOr(Color(node->GetWireColor()));
}

Color getLegacyNodeColor(const INode* const node) {
    if (node->Selected()) {
        return Color(GetUIColor(COLOR_SELECTION));
    }
    if (node->IsFrozen()) {
        return Color(GetUIColor(COLOR_FREEZE));
    }
    return Color(node->GetWireColor());
}

Color getGizmoColor(const INode* const node, const bool on) {
    if (node->Selected()) {
        return GetSelColor();
    }
    if (node->IsFrozen() || node->Dependent()) {
        return GetFreezeColor();
    }
    return on ? Color(1.f, 1.f, 0.f) : Color(0.f, 0.f, 0.f);
}

} // namespace Tamrix::Utils
