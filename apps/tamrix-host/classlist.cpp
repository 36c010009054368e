#include "classlist.h"

#include <host/interface.h>
#include <host/paramdesc.h>
#include <host/plugins.h>

#include <charconv>

namespace TamrixHost {
namespace {

using Json = std::string;

constexpr std::pair<ParamType2, const char*> TYPE_NAMES[] = {
    {TYPE_FLOAT, "float"},       {TYPE_INT, "int"},       {TYPE_RGBA, "color"},     {TYPE_POINT3, "point3"},
    {TYPE_BOOL, "bool"},         {TYPE_ANGLE, "angle"},   {TYPE_WORLD, "world"},    {TYPE_PCNT_FRAC, "percent"},
    {TYPE_FILENAME, "filename"}, {TYPE_STRING, "string"}, {TYPE_TIMEVALUE, "time"}, {TYPE_MTL, "material"},
    {TYPE_TEXMAP, "texmap"},     {TYPE_BITMAP, "bitmap"}, {TYPE_INODE, "node"},     {TYPE_REFTARG, "reference"},
    {TYPE_FRGBA, "alphaColor"},
};

/// As scripts know them.
constexpr std::pair<SClass_ID, const char*> SUPER_CLASS_NAMES[] = {
    {GEOMOBJECT_CLASS_ID, "GeometryClass"},
    {CAMERA_CLASS_ID, "camera"},
    {LIGHT_CLASS_ID, "light"},
    {SHAPE_CLASS_ID, "shape"},
    {HELPER_CLASS_ID, "helper"},
    {SYSTEM_CLASS_ID, "system"},
    {OSM_CLASS_ID, "modifier"},
    {WSM_CLASS_ID, "SpacewarpModifier"},
    {BMM_IO_CLASS_ID, "BitmapIO"},
    {MATERIAL_CLASS_ID, "material"},
    {TEXMAP_CLASS_ID, "textureMap"},
    {UVGEN_CLASS_ID, "UVGenClass"},
    {XYZGEN_CLASS_ID, "XYZGenClass"},
    {TEXOUTPUT_CLASS_ID, "TextureOutputClass"},
    {RENDERER_CLASS_ID, "RendererClass"},
    {ATMOSPHERIC_CLASS_ID, "atmospheric"},
    {UTILITY_CLASS_ID, "utilityPlugin"},
    {RENDER_EFFECT_CLASS_ID, "renderEffect"},
    {SHADER_CLASS_ID, "Shader"},
    {COLPICK_CLASS_ID, "ColorPicker"},
    {SHADOW_TYPE_CLASS_ID, "shadowType"},
    {GUP_CLASS_ID, "GlobalUtilityPlugin"},
    {RENDER_ELEMENT_CLASS_ID, "RenderElement"},
    {BAKE_ELEMENT_CLASS_ID, "BakeElement"},
    {TONE_OPERATOR_CLASS_ID, "ToneOperator"},
    {CTRL_FLOAT_CLASS_ID, "FloatController"},
    {CTRL_POINT3_CLASS_ID, "Point3Controller"},
    {CTRL_MATRIX3_CLASS_ID, "Matrix3Controller"},
    {CTRL_POSITION_CLASS_ID, "PositionController"},
    {CTRL_ROTATION_CLASS_ID, "RotationController"},
    {CTRL_SCALE_CLASS_ID, "ScaleController"},
    {CTRL_POINT4_CLASS_ID, "Point4Controller"},
};

Json quoted(const std::string_view text) {
    Json json = "\"";
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < ' ') {
            json += {'\\', 'u', '0', '0', char('0' + c / 16), "0123456789abcdef"[c % 16]};
        } else {
            json += c == '"' || c == '\\' ? Json{'\\', c} : Json{c};
        }
    }
    return json + '"';
}

Json quoted(const MSTR& text) {
    return quoted(text.ToUTF8());
}

/// JSON has no infinity.
Json number(const float value) {
    char digits[32];
    return std::isfinite(value) ? Json(digits, std::to_chars(digits, std::end(digits), value).ptr) : "null";
}

Json joined(const std::vector<Json>& items, const char* separator) {
    Json json;
    for (const Json& item : items) {
        json += (json.empty() ? "" : separator) + item;
    }
    return json;
}

Json array(const std::vector<Json>& items) {
    return '[' + joined(items, ", ") + ']';
}

Json object(const std::initializer_list<std::pair<std::string_view, Json>> members) {
    std::vector<Json> items;
    for (const auto& [key, value] : members) {
        items.push_back(quoted(key) + ": " + value);
    }
    return '{' + joined(items, ", ") + '}';
}

Json typeOf(const ParamDef& def) {
    const auto row = std::ranges::find(TYPE_NAMES, base_type(def.type), &std::pair<ParamType2, const char*>::first);
    return quoted(std::string(row == std::end(TYPE_NAMES) ? "unknown" : row->second) + (is_tab(def.type) ? "Tab" : ""));
}

/// In the units of the range: degrees and per cent. White is 1.
Json defaultOf(const ParamDef& def) {
    const PB2Value& value = def.def;
    switch (storage_of(def.type)) {
    case ParamStorage::INTEGER:
        return base_type(def.type) != TYPE_BOOL ? std::to_string(value.i) : value.i ? "true" : "false";
    case ParamStorage::FLOAT:
        return number(def.ToShown(value.f));
    case ParamStorage::POINT3:
        return array({number(value.p.x), number(value.p.y), number(value.p.z)});
    case ParamStorage::POINT4:
        return array({number(value.p.x), number(value.p.y), number(value.p.z), number(value.alpha)});
    case ParamStorage::STRING:
        return quoted(value.s);
    case ParamStorage::ASSET:
        return quoted(value.asset.GetFileName());
    default:
        return "null";
    }
}

Json limitOf(const ParamDef& def, const ParamDef::Limit& limit) {
    return !def.has_range                                  ? "null"
           : storage_of(def.type) == ParamStorage::INTEGER ? std::to_string(limit.i)
                                                           : number(limit.f);
}

Json superClassName(const SClass_ID id) {
    const auto row = std::ranges::find(SUPER_CLASS_NAMES, id, &std::pair<SClass_ID, const char*>::first);
    return row == std::end(SUPER_CLASS_NAMES) ? "null" : quoted(row->second);
}

Json describe(const ParamBlockDesc2& block) {
    std::vector<Json> params;
    for (const ParamDef& def : block.ParamDefs()) {
        params.push_back(object({{"id", std::to_string(def.ID)},
                                 {"name", quoted(def.int_name)},
                                 {"type", typeOf(def)},
                                 {"default", defaultOf(def)},
                                 {"min", limitOf(def, def.range_low)},
                                 {"max", limitOf(def, def.range_high)}}));
    }
    return object({{"name", quoted(block.Header().name)},
                   {"version", std::to_string(block.Version())},
                   {"params", array(params)}});
}

Json describe(const DllDesc& plugin, const int index) {
    ClassDesc& descriptor = *plugin[index];
    std::vector<Json> blocks;
    for (int i = 0; i < descriptor.NumParamBlockDescs(); ++i) {
        blocks.push_back(describe(*descriptor.GetParamBlockDesc(i)));
    }
    const std::string fileName = plugin.GetFileName().ToUTF8();
    const Class_ID id = descriptor.ClassID();
    return object({{"plugin", quoted(fileName.substr(0, fileName.find('.')))},
                   {"index", std::to_string(index)},
                   {"name", quoted(MSTR(descriptor.ClassName()))},
                   {"superClass", std::to_string(descriptor.SuperClassID())},
                   {"superClassName", superClassName(descriptor.SuperClassID())},
                   {"classId", array({std::to_string(id.PartA()), std::to_string(id.PartB())})},
                   {"blocks", array(blocks)}});
}

} // namespace

std::string classListAsJson() {
    const DllDir& plugins = GetCOREInterface()->GetDllDir();
    std::vector<Json> classes;
    for (int i = 0; i < plugins.Count(); ++i) {
        for (int index = 0; index < plugins[i].NumberOfClasses(); ++index) {
            classes.push_back(describe(plugins[i], index));
        }
    }
    return "[\n" + joined(classes, ",\n") + "\n]\n";
}

} // namespace TamrixHost
