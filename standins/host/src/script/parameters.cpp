#include "standins/host/src/script/parameters.h"

#include "standins/host/src/script/error.h"
#include "standins/host/src/script/objects.h"

#include <host/animation.h>
#include <host/bitmapfiles.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

#include <cmath>

namespace HostStandin::Script {
namespace {

Value read(const ParamLocation& parameter, const int index, const Context& context) {
    const ParamDef& def = *parameter.def;
    PB2Value value;
    Interval valid = FOREVER;
    parameter.block->GetValue(def.ID, context.time(), value, valid, index);
    switch (storage_of(def.type)) {
    case ParamStorage::INTEGER:
        return base_type(def.type) == TYPE_BOOL        ? Value(value.i != 0)
               : base_type(def.type) == TYPE_TIMEVALUE ? framesOf(value.i)
                                                       : Value(value.i);
    case ParamStorage::FLOAT:
        return double(def.ToShown(value.f));
    case ParamStorage::POINT3:
        return base_type(def.type) == TYPE_RGBA
                   ? Value(AColor(Color(value.p)))
                   : Value(Point3(def.ToShown(value.p.x), def.ToShown(value.p.y), def.ToShown(value.p.z)));
    case ParamStorage::POINT4:
        return AColor(Color(value.p), value.alpha);
    case ParamStorage::STRING:
        return value.s.ToUTF8();
    case ParamStorage::ASSET:
        return value.asset.GetFileName().ToUTF8();
    case ParamStorage::BITMAP:
        return value.bm ? Value(MSTR(value.bm->bi.Name()).ToUTF8()) : Value();
    case ParamStorage::REFERENCE:
        break;
    }
    return valueOf(value.r);
}

ReferenceTarget* referenceFor(const ParamType2 type, const Value& value) {
    switch (type) {
    case TYPE_INODE:
        return toOptional<INode>(value, "a node");
    case TYPE_MTL:
        return toOptional<Mtl>(value, "a material");
    case TYPE_TEXMAP:
        return toOptional<Texmap>(value, "a map");
    default:
        return toOptional<ReferenceTarget>(value, "an object");
    }
}

/// Numbers outside the parameter's range are brought into it, as a spinner would.
PB2Value stored(const ParamDef& def, const Value& value, const Context& context) {
    const ParamType2 type = base_type(def.type);
    PB2Value result;
    switch (storage_of(type)) {
    case ParamStorage::INTEGER:
        result.i = type == TYPE_BOOL        ? value.toBool()
                   : type == TYPE_TIMEVALUE ? value.toTime()
                                            : std::clamp(value.toInt(), def.range_low.i, def.range_high.i);
        break;
    case ParamStorage::FLOAT:
        // No range would stop it, and it would be saved with the scene.
        if (std::isnan(value.toNumber())) {
            value.refuse("a number");
        }
        result.f = def.ToStored(float(std::clamp<double>(value.toNumber(), def.range_low.f, def.range_high.f)));
        break;
    case ParamStorage::POINT3:
        if (type == TYPE_RGBA) {
            result.p = Point3(Color(value.toColor()));
        } else {
            // Each component in the units that its spinner shows, as for a single number.
            const Point3 shown = value.toPoint();
            result.p = Point3(def.ToStored(shown.x), def.ToStored(shown.y), def.ToStored(shown.z));
        }
        break;
    case ParamStorage::POINT4:
        result.p = Color(value.toColor());
        result.alpha = value.toColor().a;
        break;
    case ParamStorage::STRING:
        result.s = MSTR::FromUTF8(value.toString());
        break;
    case ParamStorage::ASSET:
        result.asset = MaxSDK::AssetManagement::IAssetManager::GetInstance()->GetAsset(
            context.resolve(value.toString()), def.asset_type);
        break;
    case ParamStorage::BITMAP:
        if (!value.as<Undefined>()) {
            result.bm = std::make_shared<PBBitmap>(pictureFile(context.resolve(value.toString())));
        }
        break;
    case ParamStorage::REFERENCE:
        result.r = referenceFor(type, value);
        break;
    }
    return result;
}

void write(const ParamLocation& parameter, const int index, const Value& value, const Context& context) {
    if (!parameter.block->SetValue(parameter.def->ID, context.time(), stored(*parameter.def, value, context), index)) {
        throw Error{value.text() + " is not accepted here"};
    }
}

void checkWritable(const ParamLocation& parameter) {
    if (parameter.def->flags & P_READ_ONLY) {
        throw Error{"it can only be read"};
    }
}

/// A table parameter, which changes when its items are assigned to.
class Table : public Entity {
public:
    Table(Animatable& owner, const ParamLocation& parameter)
        : owner(dynamic_cast<ReferenceTarget*>(&owner)), block(parameter.block), def(parameter.def) {}

    std::string typeName() const override { return "array"; }
    std::string text() const override {
        std::vector<Value> items;
        for (int i = 0; i < *count(); ++i) {
            items.push_back(read(location(), i, {}));
        }
        return Array(items).text();
    }

    std::optional<int> count() const override { return location().block->Count(def->ID); }
    Value item(const int index, const Context& context) override { return read(location(), index, context); }

    void setItem(const int index, const Value& value, const Context& context) override {
        checkWritable(location());
        if (index >= *count()) {
            location().block->SetCount(def->ID, index + 1);
        }
        write(location(), index, value, context);
    }

private:
    ParamLocation location() const {
        auto* held = static_cast<IParamBlock2*>(block.get());
        if (!held) {
            throw Error{"the object has been deleted"};
        }
        return {held, def};
    }

    const TargetLock owner;
    const TargetLock block;
    const ParamDef* const def;
};

} // namespace

std::optional<Value> getParameter(Animatable& object, const std::string& name, const Context& context) {
    const ParamLocation parameter = FindParamByName(object, MSTR::FromUTF8(name));
    if (!parameter) {
        return std::nullopt;
    }
    return is_tab(parameter.def->type) ? makeEntity<Table>(object, parameter) : read(parameter, 0, context);
}

bool setParameter(Animatable& object, const std::string& name, const Value& value, const Context& context) {
    const ParamLocation parameter = FindParamByName(object, MSTR::FromUTF8(name));
    if (!parameter) {
        return false;
    }
    checkWritable(parameter);
    if (!is_tab(parameter.def->type)) {
        write(parameter, 0, value, context);
        return true;
    }
    const std::vector<Value> items = value.toItems(context);
    parameter.block->SetCount(parameter.def->ID, int(items.size()));
    for (int i = 0; i < std::ssize(items); ++i) {
        write(parameter, i, items[i], context);
    }
    return true;
}

} // namespace HostStandin::Script
