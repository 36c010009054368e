#include "tamrixmax/settings/paramblocks.h"

#include "tamrixlib/common/check.h"
#include "tamrixmax/maxapi/classdesc.h"
#include "tamrixmax/settings/paramnames.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/propertydescriptor.h>
#include <host/paramblock.h>

namespace Tamrix {
namespace {

constexpr BlockID SCENE_BLOCK = 0;
constexpr BlockID SYSTEM_BLOCK = 1;
constexpr DWORD BLOCK_VERSION = 1;

/// The engine has no limit of its own, with which an unattended render would never end.
constexpr int DEFAULT_PASS_LIMIT = 32;

ParamRow typedRow(const PropertyDescriptor& setting, const MSTR& name) {
    const auto id = ParamID(setting.id);
    const Property initial = id == Prop::PASS_LIMIT ? DEFAULT_PASS_LIMIT : setting.defaultValue;
    const DWORD keyable = setting.scope == PropertyScope::SCENE ? P_ANIMATABLE : 0;
    switch (setting.type) {
    case PropertyType::INT:
        return intParam(id, name, initial.asInt()).range(setting.minimum.asInt(), setting.maximum.asInt());
    case PropertyType::FLOAT:
        return floatParam(id, name, initial.asFloat())
            .range(setting.minimum.asFloat(), setting.maximum.asFloat())
            .flag(keyable);
    case PropertyType::BOOL:
        return boolParam(id, name, initial.asBool());
    case PropertyType::VEC3:
        return colorParam(id, name, toColor(initial.asRgb())).flag(keyable);
    case PropertyType::STRING:
        return stringParam(id, name, initial.asString().cStr());
    case PropertyType::BOOL_ARRAY:
        return boolParam(id, name).table();
    case PropertyType::STRING_ARRAY:
        return stringParam(id, name).table();
    }
    TAMRIX_STOP();
}

ParamRow settingRow(const PropertyDescriptor& setting) {
    return typedRow(setting, getScriptName(setting).cStr()).localName(getDisplayName(setting).cStr());
}

std::vector<ParamRow> sceneRows() {
    using Param = RendererParam;
    std::vector<ParamRow> rows = {
        mtlParam(Param::MTL_OVERRIDE, u"mtlOverride").localName(u"main_mtlOverride"),
        nodeParam(Param::MTL_OVERRIDE_EXCLUDE, u"overrideMtl_exclude").table().localName(u"main_mtlOverrideExclude"),
        nodeParam(Param::RENDER_SELECTED_LIST, u"renderSelected_list")
            .table()
            .localName(u"main_renderSelected_includeExclude"),
        texmapParam(Param::BG_TEXMAP, u"bg_texmap").localName(u"enviro_texmapMain"),
        texmapParam(Param::BG_TEXMAP_DIRECT, u"bg_texmapDirect").localName(u"enviro_directVisibilityOverrideTexmap"),
        texmapParam(Param::BG_TEXMAP_REFLECT, u"bg_texmapReflect").localName(u"enviro_reflectionsOverrideTexmap"),
        texmapParam(Param::BG_TEXMAP_REFRACT, u"bg_texmapRefract").localName(u"enviro_refractionsOverrideTexmap"),
        mtlParam(Param::GLOBAL_VOLUME_MTL, u"globalVolumeMtl").localName(u"enviro_globalVolumeMaterial"),
        texmapParam(Param::DOF_BOKEH_TEXMAP, u"dof_bokehTexmap").localName(u"camera_customBokehTexmap"),
    };
    for (const PropertyDescriptor& setting : PropertyDescriptor::getAll()) {
        if (setting.scope == PropertyScope::SCENE) {
            rows.push_back(settingRow(setting));
        }
    }
    return rows;
}

std::vector<ParamRow> systemRows() {
    std::vector<ParamRow> rows;
    for (const ParamName& name : getSystemParamNames()) {
        rows.push_back(settingRow(*PropertyDescriptor::get(name.id)));
    }
    return rows;
}

template <typename TRead>
auto readTable(const IParamBlock2& block, const ParamID id, const TRead& readEntry) {
    Stack<decltype(readEntry(0))> entries;
    for (int i = 0; i < block.Count(id); ++i) {
        entries.push(readEntry(i));
    }
    return entries;
}

template <typename T, typename TConvert>
void writeTable(IParamBlock2& block, const ParamID id, const Stack<T>& entries, const TConvert& convert) {
    block.SetCount(id, entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        block.SetValue(id, 0, convert(entries[i]), i);
    }
}

} // namespace

ParamBlockDesc2& getSceneBlockDesc() {
    static ParamBlockDesc2 desc(
        {.id = SCENE_BLOCK, .name = u"TamrixPb", .classDesc = &TamrixClassDesc::get(), .version = BLOCK_VERSION},
        sceneRows());
    return desc;
}

ParamBlockDesc2& getSystemBlockDesc() {
    static ParamBlockDesc2 desc({.id = SYSTEM_BLOCK,
                                 .name = u"TamrixSystemPb",
                                 .classDesc = &TamrixClassDesc::get(),
                                 .version = BLOCK_VERSION,
                                 .reference = BlockHeader::NO_AUTO_CONSTRUCT},
                                systemRows());
    return desc;
}

const ParamDef& getParamDef(const ParamID id) {
    return (getSceneBlockDesc().IDtoIndex(id) >= 0 ? getSceneBlockDesc() : getSystemBlockDesc()).GetParamDef(id);
}

Property readSetting(const IParamBlock2& block, const PropertyId id, const TimeValue t, Interval& valid) {
    const auto param = ParamID(id);
    PB2Value value;
    block.GetValue(param, t, value, valid);
    switch (block.GetParameterType(param)) {
    case TYPE_INT:
        return value.i;
    case TYPE_FLOAT:
        return value.f;
    case TYPE_BOOL:
        return value.i != 0;
    case TYPE_RGBA:
        return Rgb(value.p.x, value.p.y, value.p.z);
    case TYPE_STRING:
        return value.s.data();
    case TYPE_BOOL_TAB:
        return readTable(block, param, [&](const int i) { return block.GetInt(param, t, i) != 0; });
    case TYPE_STRING_TAB:
        return readTable(block, param, [&](const int i) { return String(block.GetStr(param, t, i)); });
    default:
        TAMRIX_STOP();
    }
}

void writeSetting(IParamBlock2& block, const PropertyId id, const TimeValue t, const Property& value) {
    Interval valid = FOREVER;
    const Property present = readSetting(block, id, t, valid);
    value.throwIfTypeNot(present.getType());
    if (value == present) {
        return;
    }

    const auto param = ParamID(id);
    switch (value.getType()) {
    case PropertyType::INT:
        block.SetValue(param, t, value.asInt());
        break;
    case PropertyType::FLOAT:
        block.SetValue(param, t, value.asFloat());
        break;
    case PropertyType::BOOL:
        block.SetValue(param, t, int(value.asBool()));
        break;
    case PropertyType::VEC3:
        block.SetValue(param, t, toColor(value.asRgb()));
        break;
    case PropertyType::STRING:
        block.SetValue(param, t, value.asString().cStr());
        break;
    case PropertyType::BOOL_ARRAY:
        writeTable(block, param, value.asBoolArray(), [](const bool flag) { return int(flag); });
        break;
    case PropertyType::STRING_ARRAY:
        writeTable(block, param, value.asStringArray(), [](const String& text) { return text.cStr(); });
        break;
    }
}

} // namespace Tamrix
