#include "tamrixmax/renderelements/lightmixsetup.h"

#include "tamrixmax/renderelements/lightselect.h"
#include "tamrixmaxshared/walks.h"

#include <host/classdesc.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/renderelement.h>

#include <algorithm>
#include <cwctype>

namespace Tamrix {

namespace {

/// In the order of their values, which is the order in which the set-up window offers them.
constexpr std::pair<LightGrouping, const MCHAR*> GROUPING_NAMES[] = {
    {LightGrouping::INSTANCES, u"Instanced Lights"},
    {LightGrouping::GROUPS, u"Grouped Lights"},
    {LightGrouping::INDIVIDUAL, u"Individual Lights"},
};

constexpr std::int64_t BYTES_PER_PIXEL = 32;
constexpr std::int64_t DENOISED_BYTES_PER_PIXEL = 48;

INode* findGroupHead(INode* node) {
    while (node->IsGroupMember() && node->GetParentNode()) {
        node = node->GetParentNode();
    }
    return node;
}

bool hasClass(IRenderElement* const element, const Class_ID& classId) {
    return element && element->ClassID() == classId;
}

/// Case-insensitive, by UTF-16 unit; a prefix comes first.
bool isBefore(const MSTR& a, const MSTR& b) {
    const std::u16string_view left(a.data()), right(b.data());
    return std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(),
        [](const char16_t x, const char16_t y) { return std::towlower(wint_t(x)) < std::towlower(wint_t(y)); });
}

} // namespace

Stack<String> MaxLightMixSetup::getGroupingNames() const {
    Stack<String> names;
    for (const auto& [mode, name] : GROUPING_NAMES) {
        names.push(name);
    }
    return names;
}

MaxLightMixSetup::MaxLightMixSetup() : manager(GetCOREInterface()->GetCurRenderElementMgr()) {
    GetCOREInterface()->CommitRenderDialogParameters();
    const TimeValue t = GetCOREInterface()->GetTime();
    Utils::forEachNode(GetCOREInterface()->GetRootNode(), [&](INode* const node) {
        if (isLightEmitter(node, t)) {
            addEmitter(node);
        }
        return true;
    });
}

INode* MaxLightMixSetup::findInstanceRepresentative(INode* const node) const {
    // Among the visible ones only, also for the hidden: a hidden light met first forms its own group.
    const auto found = visibleInstances.find(node->GetObjectRef());
    return found != visibleInstances.end() ? found->second : node;
}

void MaxLightMixSetup::addEmitter(INode* const node) {
    INode* const head = findGroupHead(node);
    all[int(LightGrouping::GROUPS)][head].push(node);
    all[int(LightGrouping::INSTANCES)][findInstanceRepresentative(node)].push(node);
    all[int(LightGrouping::INDIVIDUAL)][node].push(node);
    if (node->IsHidden()) {
        return;
    }
    visible[int(LightGrouping::GROUPS)][head].push(node);
    INode* const representative = findInstanceRepresentative(node);
    visibleInstances.emplace(node->GetObjectRef(), representative);
    visible[int(LightGrouping::INSTANCES)][representative].push(node);
    visible[int(LightGrouping::INDIVIDUAL)][node].push(node);
}

const MaxLightMixSetup::Groups& MaxLightMixSetup::getGroups(const int mode, const int flags) const {
    const int index = std::clamp(mode, 0, MODE_COUNT - 1);
    return flags & LightMixFlag::HIDDEN_LIGHTS ? all[index] : visible[index];
}

bool MaxLightMixSetup::hasLightSelectElements() const {
    for (int i = 0; manager && i < manager->NumRenderElements(); ++i) {
        if (hasClass(manager->GetRenderElement(i), LIGHT_SELECT_ELEMENT_CLASS_ID)) {
            return true;
        }
    }
    return false;
}

int MaxLightMixSetup::getGroupCount(const int mode, const int flags) const {
    return int(getGroups(mode, flags).size()) + 1;
}

std::int64_t MaxLightMixSetup::getMemoryPerElement(const int flags) const {
    Interface* const ip = GetCOREInterface();
    const std::int64_t pixels = std::int64_t(ip->GetRendWidth()) * ip->GetRendHeight();
    return pixels * (flags & LightMixFlag::DENOISE ? DENOISED_BYTES_PER_PIXEL : BYTES_PER_PIXEL);
}

IRenderElement* MaxLightMixSetup::createElement(const Class_ID classId, const MCHAR* const name) {
    auto* const element = static_cast<IRenderElement*>(CreateInstance(RENDER_ELEMENT_CLASS_ID, classId));
    element->SetElementName(name);
    manager->AddRenderElement(element);
    return element;
}

void MaxLightMixSetup::apply(const int mode, const int flags) {
    if (!manager) {
        return;
    }
    manager->SetElementsActive(TRUE);
    bool hasMix = false;
    for (int i = 0; i < manager->NumRenderElements(); ++i) {
        hasMix = hasMix || hasClass(manager->GetRenderElement(i), LIGHT_MIX_ELEMENT_CLASS_ID);
    }
    if (!hasMix) {
        createElement(LIGHT_MIX_ELEMENT_CLASS_ID, u"Interactive LightMix");
    }
    for (int i = manager->NumRenderElements() - 1; i >= 0; --i) {
        IRenderElement* const element = manager->GetRenderElement(i);
        if (hasClass(element, LIGHT_SELECT_ELEMENT_CLASS_ID)) {
            manager->RemoveRenderElement(element);
        }
    }
    const BOOL denoise = (flags & LightMixFlag::DENOISE) != 0;
    IParamBlock2* const environment = createElement(LIGHT_SELECT_ELEMENT_CLASS_ID, u"Environment")->GetParamBlock(0);
    environment->SetValue(LightSelectParam::ADD_ENVIRONMENT, 0, TRUE);
    environment->SetValue(LightSelectParam::USE_DENOISE, 0, denoise);

    Stack<std::pair<MSTR, const Stack<INode*>*>> groups;
    for (const auto& [key, members] : getGroups(mode, flags)) {
        groups.push({key->GetName(), &members});
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return isBefore(a.first, b.first); });
    for (const auto& [name, members] : groups) {
        IParamBlock2* const block = createElement(LIGHT_SELECT_ELEMENT_CLASS_ID, name)->GetParamBlock(0);
        for (INode* node : *members) {
            block->Append(LightSelectParam::INCLUDED_NODES, 1, &node);
        }
        block->SetValue(LightSelectParam::USE_DENOISE, 0, denoise);
    }
}

} // namespace Tamrix
