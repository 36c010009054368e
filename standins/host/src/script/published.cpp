#include "standins/host/src/script/published.h"

#include "standins/host/src/script/error.h"
#include "standins/host/src/script/nodes.h"
#include "standins/host/src/script/objects.h"

#include <host/classdesc.h>
#include <host/material.h>
#include <host/node.h>
#include <host/publishing.h>
#include <host/scriptvalue.h>

#include <list>

Value undefined;

void Value::Release() {
    if (this != &undefined) {
        delete this;
    }
}

namespace HostStandin::Script {
namespace {

Value converted(const ::Value* value) {
    if (const auto* point = dynamic_cast<const Point2Value*>(value)) {
        return point->p;
    }
    if (const auto* box = dynamic_cast<const Box2Value*>(value)) {
        return makeEntity<Record>("box2", Record::Fields{{"x", box->x}, {"y", box->y}, {"w", box->w}, {"h", box->h}});
    }
    const auto* image = dynamic_cast<const MAXBitMap*>(value);
    return image && image->bm ? bitmapValue(*image->bm) : Value();
}

Value fromResult(const FPValue& result) {
    if (result.type == TYPE_INODE_TAB) {
        std::vector<Value> nodes;
        std::ranges::transform(result.n_tab, std::back_inserter(nodes), valueOf);
        return makeEntity<Array>(std::move(nodes));
    }
    switch (root_type(result.type)) {
    case TYPE_BOOL:
        return result.i != 0;
    case TYPE_INT:
        return result.i;
    case TYPE_TIMEVALUE:
        return framesOf(result.i);
    case TYPE_INT64:
        return result.i64;
    case TYPE_FLOAT:
    case TYPE_WORLD:
        return double(result.f);
    case TYPE_DOUBLE:
        return result.dbl;
    case TYPE_STRING:
    case TYPE_FILENAME:
        // No text at all is no value.
        return result.s ? Value(MSTR(result.s).ToUTF8()) : Value();
    case TYPE_POINT2:
        return Point2(result.p.x, result.p.y);
    case TYPE_POINT3:
        return result.p;
    case TYPE_RGBA:
    case TYPE_COLOR:
        return AColor(Color(result.p));
    case TYPE_INODE:
        return valueOf(result.n);
    case TYPE_MTL:
    case TYPE_TEXMAP:
    case TYPE_REFTARG:
        return valueOf(result.r);
    case TYPE_VALUE: {
        const Value value = converted(result.v);
        if (result.v) {
            result.v->Release();
        }
        return value;
    }
    default:
        return {};
    }
}

/// A text argument points into `texts`, which must outlive the call: the value keeps the pointer, not the text.
FPValue toArgument(const FPParamDef& def, const Value& value, const Context& context, std::list<MSTR>& texts) {
    if (def.range && (value.toNumber() < def.range->first || value.toNumber() > def.range->second)) {
        value.refuse("a number from " + Value(def.range->first).text() + " to " + Value(def.range->second).text());
    }
    if (def.type == TYPE_INODE_TAB) {
        return {def.type, toNodes(value, context)};
    }
    switch (root_type(def.type)) {
    case TYPE_BOOL:
        return {def.type, value.toBool()};
    case TYPE_INT:
        return {def.type, value.toInt()};
    case TYPE_TIMEVALUE:
        return {def.type, value.toTime()};
    case TYPE_INT64:
        return {def.type, value.as<Integer>() ? *value.as<Integer>() : value.toInt()};
    case TYPE_FLOAT:
    case TYPE_WORLD:
    case TYPE_DOUBLE:
        return {def.type, value.toNumber()};
    case TYPE_STRING:
        return {def.type, texts.emplace_back(MSTR::FromUTF8(value.toString())).data()};
    case TYPE_FILENAME:
        return {def.type, texts.emplace_back(context.resolve(value.toString())).data()};
    case TYPE_POINT3:
        return {def.type, value.toPoint()};
    case TYPE_RGBA:
    case TYPE_COLOR:
        return {def.type, Color(value.toColor())};
    case TYPE_INODE:
        return {def.type, toOptional<INode>(value, "a node")};
    case TYPE_MTL:
        return {def.type, toOptional<Mtl>(value, "a material")};
    case TYPE_TEXMAP:
        return {def.type, toOptional<Texmap>(value, "a map")};
    case TYPE_REFTARG:
        return {def.type, toOptional<ReferenceTarget>(value, "an object")};
    default:
        throw Error{"scripts cannot pass the argument \"" + def.internal_name.ToUTF8() + "\""};
    }
}

Value invoke(FPInterface& published, const FPFunctionDef& function, const Arguments& arguments,
             const Context& context) {
    FPParams params;
    std::list<std::pair<Value*, int>> answers;
    std::list<MSTR> texts;
    for (std::size_t i = 0; i < function.params.size(); ++i) {
        FPValue argument;
        if (function.params[i].type == TYPE_INT_BP) {
            const auto* reference = arguments[i].entity<VariableReference>();
            const Value& given = reference ? *reference->variable : arguments[i];
            answers.emplace_back(reference ? reference->variable.get() : nullptr, given.isNumber() ? given.toInt() : 0);
            argument.Load(TYPE_INT_BP, &answers.back().second);
        } else {
            argument = toArgument(function.params[i], arguments[i], context, texts);
        }
        params.params.Append(1, &argument);
    }

    // A function without arguments is given no list at all.
    FPValue result;
    FPParams* const given = function.params.empty() ? nullptr : &params;
    if (published.Invoke(function.ID, context.time(), result, given) != FPS_OK) {
        throw Error{function.internal_name.ToUTF8() + " failed"};
    }
    for (const auto& [variable, answer] : answers) {
        if (variable) {
            *variable = answer;
        }
    }
    return fromResult(result);
}

class InterfaceEntity : public Entity {
public:
    /// `owner` is the object that implements the interface, or undefined for a static one.
    InterfaceEntity(FPInterface& published, Value owner)
        : published(published), description(*published.GetDesc()), owner(std::move(owner)) {}

    std::string typeName() const override { return "interface"; }
    std::string text() const override { return description.internal_name.ToUTF8(); }
    const void* identity() const override { return &published; }

    std::optional<Value> get(const std::string& name, const Context&) override {
        const FPFunctionDef* function = description.GetFnDef(description.FindFn(MSTR::FromUTF8(name)));
        if (!function) {
            return std::nullopt;
        }
        const auto body = [self = *this, function](const Arguments& arguments, const Context& context) {
            // Throws once the owner is gone, and the interface with it.
            toOptional<ReferenceTarget>(self.owner, "an object");
            return invoke(self.published, *function, arguments, context);
        };
        return makeEntity<Primitive>(function->internal_name.ToUTF8(), function->params.size(), body);
    }

private:
    FPInterface& published;
    FPInterfaceDesc& description;
    const Value owner;
};

} // namespace

Value interfaceValue(FPInterface& published) {
    return makeEntity<InterfaceEntity>(published, Value());
}

std::optional<Value> publishedMember(ReferenceTarget& object, const std::string& name) {
    ClassDesc* descriptor = ClassDirectory::GetInstance().FindClass(object.SuperClassID(), object.ClassID());
    for (int i = 0; descriptor && i < descriptor->NumInterfaces(); ++i) {
        FPInterfaceDesc& description = *descriptor->GetInterfaceAt(i)->GetDesc();
        const bool isMixin = description.flags & FP_MIXIN;
        FPInterface* published =
            isMixin ? dynamic_cast<FPInterface*>(object.GetInterface(description.ID)) : &description;
        if (!published) {
            continue;
        }
        const Value value = makeEntity<InterfaceEntity>(*published, valueOf(&object));
        if (description.internal_name.EqualsNoCase(MSTR::FromUTF8(name).str())) {
            return value;
        }
        if (std::optional<Value> function = value.entity()->get(name, {}); function && isMixin) {
            return function;
        }
    }
    return std::nullopt;
}

FPValue toResult(const Value& value, std::list<MSTR>& texts) {
    if (const auto* entity = value.entity<ObjectEntity>(); entity && entity->identity()) {
        ReferenceTarget* object = &entity->object();
        auto* node = dynamic_cast<INode*>(object);
        return node ? FPValue(TYPE_INODE, node)
                    : FPValue(IsMtl(object)   ? TYPE_MTL
                              : IsTex(object) ? TYPE_TEXMAP
                                              : TYPE_REFTARG,
                              object);
    }
    if (value.entity() && value.entity()->count()) {
        try {
            return {TYPE_INODE_TAB, toNodes(value, {})};
        } catch (const Error&) {
            return {};
        }
    }
    const ParamType2 type = value.as<bool>()          ? TYPE_BOOL
                            : value.as<Integer>()     ? TYPE_INT
                            : value.as<double>()      ? TYPE_FLOAT
                            : value.as<std::string>() ? TYPE_STRING
                            : value.as<Point3>()      ? TYPE_POINT3
                            : value.as<AColor>()      ? TYPE_COLOR
                                                      : TYPE_VOID;
    if (type == TYPE_INT && *value.as<Integer>() != int(*value.as<Integer>())) {
        return {TYPE_INT64, *value.as<Integer>()};
    }
    return type == TYPE_VOID ? FPValue() : toArgument({.type = type}, value, {}, texts);
}

} // namespace HostStandin::Script
