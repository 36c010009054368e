#pragma once

#include <host/color.h>
#include <host/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace HostStandin::Script {

class Entity;
class ObjectEntity;
class Value;

using Integer = std::int64_t;

/// Scripts count each channel of a colour from 0 to this.
inline constexpr float WHITE = 255.f;

struct Undefined {
    bool operator==(const Undefined&) const = default;
};

/// #name, in lower case.
struct Name {
    std::string text;

    bool operator==(const Name&) const = default;
};

struct EulerAngles {
    Point3 degrees;

    bool operator==(const EulerAngles&) const = default;
};

/// Where and when a script is running.
struct Context {
    /// Set inside `at time`.
    std::optional<TimeValue> fixedTime;
    /// That of the script's file; empty for a text.
    MSTR folder;

    TimeValue time() const;
    /// A relative name is taken from the folder.
    MSTR resolve(const std::string& fileName) const;
};

/// What a script computes with. Copies of a value that holds an entity share it.
class Value {
public:
    using Data = std::variant<Undefined, bool, Integer, double, std::string, Name, Point2, Point3, AColor, EulerAngles,
                              std::shared_ptr<Entity>>;

    Value() = default;
    template <class T>
    requires(!std::is_same_v<T, Value> && std::is_constructible_v<Data, T>) Value(T value) : data(std::move(value)) {}

    template <class T>
    const T* as() const {
        return std::get_if<T>(&data);
    }

    /// Null unless it holds an entity of that class.
    template <class T = Entity>
    T* entity() const {
        const auto* held = as<std::shared_ptr<Entity>>();
        return held ? dynamic_cast<T*>(held->get()) : nullptr;
    }

    bool isNumber() const { return as<Integer>() || as<double>(); }
    std::string typeName() const;
    /// As `print` shows it.
    std::string text() const;

    /// These throw Error for a value of another type. A float is cut off to give an integer.
    bool toBool() const;
    double toNumber() const;
    int toInt() const;
    const std::string& toString() const;
    /// Points and colours convert into each other, with WHITE for white.
    Point3 toPoint() const;
    AColor toColor() const;
    /// From a number of frames.
    TimeValue toTime() const;
    /// The items of an array, or of anything else that has some.
    std::vector<Value> toItems(const Context& context) const;
    [[noreturn]] void refuse(const std::string& wanted) const;

    /// These throw Error when there is no such property.
    Value property(const std::string& name, const Context& context) const;
    void setProperty(const std::string& name, const Value& value, const Context& context);
    /// The same with the name already in the form in which names are compared, as `key`.
    Value property(const std::string& name, const std::string& key, const Context& context) const;
    void setProperty(const std::string& name, const std::string& key, const Value& value, const Context& context);
    /// The same for what the value's entity has, if any; the value itself does not change.
    void setEntityProperty(const std::string& name, const std::string& key, const Value& value,
                           const Context& context) const;

    Data data;
};

struct Arguments {
    std::vector<Value> positional;
    std::vector<std::pair<std::string, Value>> keyed;

    /// Throws Error unless there are that many positional arguments and, without `allowKeys`, no others.
    void expect(std::size_t count, const std::string& function, bool allowKeys = false) const;
    const Value& operator[](const std::size_t index) const { return positional.at(index); }
};

/// A value with an identity: an array, a function, a class, a node or anything else of the host.
/// Property names arrive in lower case.
class Entity {
public:
    virtual ~Entity() = default;

    /// Null unless it stands for an object of the host; found without a cast, as every node that a script uses is.
    virtual ObjectEntity* asObject() { return nullptr; }

    virtual std::string typeName() const = 0;
    virtual std::string text() const { return typeName(); }
    /// Equal for two entities that stand for the same thing.
    virtual const void* identity() const { return this; }

    /// Nothing, or false, when there is no such property.
    virtual std::optional<Value> get(const std::string& /*name*/, const Context&) { return std::nullopt; }
    virtual bool set(const std::string& /*name*/, const Value&, const Context&) { return false; }

    virtual bool isCallable() const { return false; }
    virtual Value call(const Arguments& arguments, const Context& context);

    /// Nothing for what has no items. Indices count from 0 here; `setItem` may be asked to add some.
    virtual std::optional<int> count() const { return std::nullopt; }
    virtual Value item(int /*index*/, const Context&) { return {}; }
    virtual void setItem(int index, const Value& value, const Context& context);
};

template <class T, class... Parameters>
Value makeEntity(Parameters&&... parameters) {
    return std::shared_ptr<Entity>(std::make_shared<T>(std::forward<Parameters>(parameters)...));
}

class Array : public Entity {
public:
    explicit Array(std::vector<Value> items) : items(std::move(items)) {}

    std::string typeName() const override { return "array"; }
    std::string text() const override;
    std::optional<int> count() const override { return int(items.size()); }
    Value item(const int index, const Context&) override { return items.at(index); }
    void setItem(int index, const Value& value, const Context&) override;

private:
    std::vector<Value> items;
};

/// A function of the host.
class Primitive : public Entity {
public:
    using Body = std::function<Value(const Arguments&, const Context&)>;

    /// The body is called only with the right number of positional arguments.
    Primitive(std::string name, const std::size_t argumentCount, Body body, const bool takesKeys = false)
        : name(std::move(name)), argumentCount(argumentCount), body(std::move(body)), takesKeys(takesKeys) {}

    std::string typeName() const override { return "function"; }
    std::string text() const override { return name + "()"; }
    bool isCallable() const override { return true; }
    Value call(const Arguments& arguments, const Context& context) override;

private:
    const std::string name;
    const std::size_t argumentCount;
    const Body body;
    const bool takesKeys;
};

/// Named values that can only be read.
class Record : public Entity {
public:
    using Fields = std::vector<std::pair<std::string, Value>>;

    Record(std::string type, Fields fields);

    std::string typeName() const override { return type; }
    std::optional<Value> get(const std::string& name, const Context&) override;
    /// Null when there is no such field.
    const Value* find(const std::string& name) const;

private:
    const std::string type;
    /// By folded name.
    Fields fields;
};

/// A variable that has been passed as &name.
class VariableReference : public Entity {
public:
    explicit VariableReference(std::shared_ptr<Value> variable) : variable(std::move(variable)) {}

    std::string typeName() const override { return "reference"; }

    const std::shared_ptr<Value> variable;
};

} // namespace HostStandin::Script
