#include "tamrixmaxutils/materiallibrary/materialtools.h"

#include "tamrixmaxshared/contract/bitmaptex.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/walks.h"
#include "tamrixmaxutils/scene/materialtree.h"

#include <host/interface.h>
#include <host/material.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/units.h>

#include <algorithm>
#include <cmath>

namespace Tamrix::MaterialLibrary {

namespace {

const Class_ID HAIR_AND_FUR_CLASS_ID(0x08D69A9A, 0x1C3BCF66);
constexpr ParamID HAIR_MATERIAL_ON = 71;
constexpr ParamID HAIR_MATERIAL = 72;

bool contains(const std::vector<String>& names, const String& name) {
    return std::ranges::find(names, name) != names.end();
}

bool isDigit(const char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

void scaleAllBlocks(Animatable* owner, const float factor) {
    for (int i = 0; i < owner->NumParamBlocks(); ++i) {
        scaleWorldParameters(owner->GetParamBlock(i), factor);
    }
}

} // namespace

String uniqueName(const String& name, const std::vector<String>& names) {
    if (!contains(names, name)) {
        return name;
    }
    std::u16string_view base = name.view();
    while (!base.empty() && isDigit(base.back())) {
        base.remove_suffix(1);
    }
    String candidate(base);
    for (int counter = 0; contains(names, candidate); ++counter) {
        candidate = String(base) + String::fromAscii(std::to_string(counter));
    }
    return candidate;
}

void makeUniqueMaterialName(Mtl* const material) {
    std::vector<String> names;
    const auto collect = [&](Mtl* const mtl) {
        names.push_back(fromMstr(mtl->GetName()));
        return true;
    };
    Utils::forEachNode(
        GetCOREInterface()->GetRootNode(),
        [&](INode* const node) {
            Utils::forEachMtl(node->GetMtl(), collect);
            Utils::forEachMtl(getHairMaterial(node), collect);
            return true;
        },
        Utils::NodeWalk::XREF_SCENES);
    material->SetName(toMstr(uniqueName(fromMstr(material->GetName()), names)));
}

void scaleWorldParameters(IParamBlock2* const block, const float factor) {
    if (!block) {
        return;
    }
    for (int index = 0; index < block->NumParams(); ++index) {
        const ParamID id = block->IndextoID(index);
        if (block->GetParameterType(id) != TYPE_WORLD) {
            continue;
        }
        float value = 0.f;
        Interval valid = FOREVER;
        block->GetValue(id, 0, value, valid);
        block->SetValue(id, 0, value * factor);
    }
}

void rescaleToSceneUnits(Mtl* const material) {
    const float factor = float(1.0 / GetMasterScale(UNITS_MILLIMETERS));
    if (std::abs(factor - 1.f) <= 0.0001f) {
        return;
    }
    Utils::forEachMtl(material, [&](Mtl* const mtl) {
        scaleAllBlocks(mtl, factor);
        return true;
    });
    Utils::forEachMtlBase(material, [&](Texmap* const map) {
        scaleAllBlocks(map, factor);
        IParamBlock2* const block = map->NumParamBlocks() > 0 ? map->GetParamBlock(0) : nullptr;
        if (block && map->ClassID() == BITMAP_TEX_CLASS_ID) {
            int realWorld = 0;
            Interval valid = FOREVER;
            block->GetValue(BitmapTexParam::REAL_WORLD_SCALE, 0, realWorld, valid);
            if (realWorld != 0) {
                Point3 scale;
                block->GetValue(BitmapTexParam::UVW_SCALE, 0, scale, valid);
                block->SetValue(BitmapTexParam::UVW_SCALE, 0, scale * factor);
            }
        }
        return true;
    });
}

Mtl* getHairMaterial(INode* const node) {
    const Stack<Modifier*> modifiers = Utils::getModifiersOfClass(node, HAIR_AND_FUR_CLASS_ID);
    if (modifiers.isEmpty()) {
        return nullptr;
    }
    IParamBlock2* const block = modifiers[0]->GetParamBlockByID(0);
    if (!block) {
        return nullptr;
    }
    int used = 0;
    Interval valid = FOREVER;
    block->GetValue(HAIR_MATERIAL_ON, 0, used, valid);
    if (used == 0) {
        return nullptr;
    }
    ReferenceTarget* target = nullptr;
    block->GetValue(HAIR_MATERIAL, 0, target, valid);
    return dynamic_cast<Mtl*>(target);
}

String getMaterialLibraryId(Mtl* const material) {
    IParamBlock2* const block = material->GetParamBlock(0);
    const MCHAR* value = nullptr;
    Interval valid = FOREVER;
    block->GetValue(Utils::getParamIdByName(block, u"materialLibraryId"), 0, value, valid);
    return value ? String(value) : String();
}

bool hasMaterialLibraryId(Mtl* const material, const String& id) {
    if (!material || material->NumParamBlocks() == 0) {
        return false;
    }
    IParamBlock2* const block = material->GetParamBlock(0);
    if (!block || block->IDtoIndex(Utils::getParamIdByName(block, u"materialLibraryId")) == -1) {
        return false;
    }
    return getMaterialLibraryId(material) == id;
}

} // namespace Tamrix::MaterialLibrary
