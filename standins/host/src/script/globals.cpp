#include "standins/host/src/script/globals.h"

#include "standins/host/src/script/actions.h"
#include "standins/host/src/script/functions.h"
#include "standins/host/src/script/objects.h"
#include "standins/host/src/script/published.h"

#include <host/classdesc.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/publishing.h>
#include <host/render.h>

namespace HostStandin::Script {
namespace {

Interface& ip() {
    return *GetCOREInterface();
}

class Renderers : public Entity {
public:
    std::string typeName() const override { return "renderers"; }

    std::optional<Value> get(const std::string& name, const Context&) override {
        return name == "current" ? std::optional(valueOf(ip().GetCurrentRenderer())) : std::nullopt;
    }

    bool set(const std::string& name, const Value& value, const Context&) override {
        if (name == "current") {
            ip().AssignCurRenderer(&toObject<Renderer>(value, "a renderer"));
        }
        return name == "current";
    }
};

Value getBackground(const Context& context) {
    Interval valid = FOREVER;
    return AColor(Color(ip().GetBackGround(context.time(), valid)));
}

void setEnvironmentMap(const Value& value, const Context&) {
    Texmap* map = toOptional<Texmap>(value, "a map");
    if (map) {
        map->InitSlotType(MAPSLOT_ENVIRON);
        ip().SetUseEnvironmentMap(TRUE);
    }
    ip().SetEnvironmentMap(map);
}

struct HostVariable {
    std::string_view name;
    Value (*get)(const Context&);
    void (*set)(const Value&, const Context&) = nullptr;
};

const HostVariable VARIABLES[] = {
    {"backgroundcolor", getBackground,
     [](const Value& value, const Context& context) { ip().SetBackGround(context.time(), Color(value.toColor())); }},
    {"environmentmap", [](const Context&) { return valueOf(ip().GetEnvironmentMap()); }, setEnvironmentMap},
    {"slidertime", [](const Context&) { return framesOf(ip().GetTime()); },
     [](const Value& value, const Context&) { ip().SetTime(value.toTime()); }},
    {"renderers", [](const Context&) { return makeEntity<Renderers>(); }},
    {"actionman", [](const Context&) { return actionManager(); }},
};

const HostVariable* findVariable(const std::string& name) {
    const auto found = std::ranges::find(VARIABLES, name, &HostVariable::name);
    return found == std::end(VARIABLES) ? nullptr : found;
}

} // namespace

std::optional<Value> hostGlobal(const std::string& name, const Context& context) {
    if (const HostVariable* variable = findVariable(name)) {
        return variable->get(context);
    }
    if (std::optional<Value> function = hostFunction(name)) {
        return function;
    }
    const MSTR wideName = MSTR::FromUTF8(name);
    if (ClassDesc* descriptor = ClassDirectory::GetInstance().FindClass(wideName)) {
        return makeEntity<ClassEntity>(*descriptor);
    }
    for (int i = 0; i < NumCOREInterfaces(); ++i) {
        if (GetCOREInterfaceAt(i)->GetDesc()->internal_name.EqualsNoCase(wideName.str())) {
            return interfaceValue(*GetCOREInterfaceAt(i));
        }
    }
    return std::nullopt;
}

const Value* fixedHostGlobal(const std::string& name) {
    return findVariable(name) ? nullptr : findHostFunction(name);
}

bool setHostGlobal(const std::string& name, const Value& value, const Context& context) {
    const HostVariable* variable = findVariable(name);
    if (!variable || !variable->set) {
        return false;
    }
    variable->set(value, context);
    return true;
}

} // namespace HostStandin::Script
