#include "standins/host/src/script/value.h"

#include "standins/host/src/core/pathtext.h"
#include "standins/host/src/script/lexer.h"
#include "standins/host/src/script/nesting.h"

#include <host/animation.h>
#include <host/interface.h>

#include <charconv>

namespace HostStandin::Script {
namespace {

constexpr int MAX_ARRAY_NESTING = 50;

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

std::string shortest(const double number) {
    char digits[32];
    return {digits, std::to_chars(digits, std::end(digits), number, std::chars_format::general, 6).ptr};
}

std::string joined(const std::initializer_list<float> numbers, const char* separator) {
    std::string text;
    for (const float number : numbers) {
        text += (text.empty() ? "" : separator) + shortest(number);
    }
    return text;
}

/// A coordinate of a point or of angles, or a channel of a colour.
struct Component {
    float* place = nullptr;
    float unit = 1.f;
};

Component componentOf(Value::Data& data, const std::string& name) {
    const auto pick = [&](auto& vector, const std::string_view letters, const float unit) {
        const std::size_t index = name.size() == 1 ? letters.find(name[0]) : letters.npos;
        return index == letters.npos ? Component() : Component{&vector[int(index)], unit};
    };
    return std::visit(Overloaded{[&](Point2& point) { return pick(point, "xy", 1.f); },
                                 [&](Point3& point) { return pick(point, "xyz", 1.f); },
                                 [&](EulerAngles& angles) { return pick(angles.degrees, "xyz", 1.f); },
                                 [&](AColor& color) { return pick(color, "rgba", WHITE); },
                                 [](auto&) { return Component(); }},
                      data);
}

} // namespace

TimeValue Context::time() const {
    return fixedTime.value_or(GetCOREInterface()->GetTime());
}

MSTR Context::resolve(const std::string& fileName) const {
    const MSTR name = MSTR::FromUTF8(fileName);
    return name.isNull() || folder.isNull() || isFullPath(name) ? name : joinPath(folder, name);
}

std::string Value::typeName() const {
    constexpr const char* NAMES[] = {"undefined", "boolean", "integer", "float", "string",
                                     "name",      "point2",  "point3",  "color", "eulerAngles"};
    return entity() ? entity()->typeName() : NAMES[data.index()];
}

std::string Value::text() const {
    return std::visit(
        Overloaded{[](Undefined) -> std::string { return "undefined"; },
                   [](const bool on) -> std::string { return on ? "true" : "false"; },
                   [](const Integer number) { return std::to_string(number); },
                   [](const double number) {
                       const std::string digits = shortest(number);
                       return digits.find_first_not_of("-0123456789") == digits.npos ? digits + ".0" : digits;
                   },
                   [](const std::string& string) { return '"' + string + '"'; },
                   [](const Name& name) { return '#' + name.text; },
                   [](const Point2& p) {
                       return '[' + joined({p.x, p.y}, ",") + ']';
                   },
                   [](const Point3& p) {
                       return '[' + joined({p.x, p.y, p.z}, ",") + ']';
                   },
                   [](const AColor& c) {
                       return "(color " + joined({c.r * WHITE, c.g * WHITE, c.b * WHITE}, " ") +
                              (c.a == 1.f ? "" : ' ' + shortest(c.a * WHITE)) + ')';
                   },
                   [](const EulerAngles& e) {
                       return "(eulerAngles " + joined({e.degrees.x, e.degrees.y, e.degrees.z}, " ") + ')';
                   },
                   [](const std::shared_ptr<Entity>& entity) { return entity->text(); }},
        data);
}

void Value::refuse(const std::string& wanted) const {
    throw Error{"expected " + wanted + " but got " + text()};
}

bool Value::toBool() const {
    if (!as<bool>()) {
        refuse("true or false");
    }
    return *as<bool>();
}

double Value::toNumber() const {
    if (!isNumber()) {
        refuse("a number");
    }
    return as<Integer>() ? double(*as<Integer>()) : *as<double>();
}

int Value::toInt() const {
    const double number = toNumber();
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
        refuse("a number that fits into 32 bits");
    }
    return int(number);
}

const std::string& Value::toString() const {
    if (!as<std::string>()) {
        refuse("a string");
    }
    return *as<std::string>();
}

Point3 Value::toPoint() const {
    if (const auto* color = as<AColor>()) {
        return Color(*color) * WHITE;
    }
    if (!as<Point3>()) {
        refuse("a point [x,y,z]");
    }
    return *as<Point3>();
}

AColor Value::toColor() const {
    if (const auto* point = as<Point3>()) {
        return Color(*point / WHITE);
    }
    if (!as<AColor>()) {
        refuse("a color");
    }
    return *as<AColor>();
}

TimeValue Value::toTime() const {
    return Value(std::round(toNumber() * GetTicksPerFrame())).toInt();
}

std::vector<Value> Value::toItems(const Context& context) const {
    const std::optional<int> count = entity() ? entity()->count() : std::nullopt;
    if (!count) {
        refuse("an array");
    }
    std::vector<Value> items;
    for (int i = 0; i < *count; ++i) {
        items.push_back(entity()->item(i, context));
    }
    return items;
}

Value Value::property(const std::string& name, const Context& context) const {
    return property(name, folded(name), context);
}

Value Value::property(const std::string& name, const std::string& key, const Context& context) const {
    // Only read through the place found.
    if (const auto [place, unit] = componentOf(const_cast<Data&>(data), key); place) {
        return double(*place * unit);
    }
    if (Entity* owner = entity()) {
        if (std::optional<Value> value = owner->get(key, context)) {
            return *value;
        }
        if (key == "count" && owner->count()) {
            return *owner->count();
        }
    }
    throw Error{"unknown property \"" + name + "\" in " + text()};
}

void Value::setProperty(const std::string& name, const Value& value, const Context& context) {
    setProperty(name, folded(name), value, context);
}

void Value::setProperty(const std::string& name, const std::string& key, const Value& value, const Context& context) {
    if (const auto [place, unit] = componentOf(data, key); place) {
        *place = float(value.toNumber()) / unit;
        return;
    }
    setEntityProperty(name, key, value, context);
}

void Value::setEntityProperty(const std::string& name, const std::string& key, const Value& value,
                              const Context& context) const {
    try {
        if (entity() && entity()->set(key, value, context)) {
            return;
        }
    } catch (const Error& error) {
        throw Error{name + ": " + error.what, error.line};
    }
    // Throws for a property that cannot be read either.
    property(name, key, context);
    throw Error{"the property \"" + name + "\" of " + text() + " cannot be set"};
}

void Arguments::expect(const std::size_t count, const std::string& function, const bool allowKeys) const {
    if (positional.size() != count) {
        throw Error{function + " wants " + std::to_string(count) + (count == 1 ? " argument" : " arguments") +
                    " but got " + std::to_string(positional.size())};
    }
    if (!allowKeys && !keyed.empty()) {
        throw Error{function + " has no argument \"" + keyed.front().first + ":\""};
    }
}

Value Entity::call(const Arguments&, const Context&) {
    throw Error{text() + " is not a function or a class"};
}

void Entity::setItem(int, const Value&, const Context&) {
    throw Error{"the items of " + text() + " cannot be set"};
}

std::string Array::text() const {
    static thread_local int depth = 0;
    const Nesting nesting(depth, MAX_ARRAY_NESTING, 0);
    std::string list;
    for (const Value& value : items) {
        list += (list.empty() ? "" : ", ") + value.text();
    }
    return "#(" + list + ")";
}

void Array::setItem(const int index, const Value& value, const Context&) {
    items.resize(std::max<std::size_t>(items.size(), index + 1));
    items[index] = value;
}

Value Primitive::call(const Arguments& arguments, const Context& context) {
    arguments.expect(argumentCount, name, takesKeys);
    return body(arguments, context);
}

Record::Record(std::string type, Fields fields) : type(std::move(type)), fields(std::move(fields)) {
    for (auto& field : this->fields) {
        field.first = folded(field.first);
    }
}

std::optional<Value> Record::get(const std::string& name, const Context&) {
    const Value* found = find(name);
    return found ? std::optional(*found) : std::nullopt;
}

const Value* Record::find(const std::string& name) const {
    const auto found = std::ranges::find(fields, name, &Fields::value_type::first);
    return found == fields.end() ? nullptr : &found->second;
}

} // namespace HostStandin::Script
