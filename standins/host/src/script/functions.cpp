#include "standins/host/src/script/functions.h"

#include "standins/host/src/script/error.h"
#include "standins/host/src/script/lexer.h"
#include "standins/host/src/script/nodes.h"
#include "standins/host/src/script/objects.h"

#include <host/animation.h>
#include <host/bitmapfiles.h>
#include <host/editors.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/renderdriver.h>
#include <host/renderelement.h>
#include <host/scenefile.h>
#include <host/scriptsession.h>
#include <host/subsystem.h>
#include <host/viewport.h>

#include <atomic>
#include <iostream>

namespace HostStandin::Script {
namespace {

class Creation : public Subsystem {
public:
    ClassDesc* descriptor = nullptr;

    Creation() : Subsystem(u"ObjectCreation", Stage::SCRIPTING) {}

    void clearScene() override { descriptor = nullptr; }
} creation;

Interface& ip() {
    return *GetCOREInterface();
}

Point3 threeNumbers(const Arguments& arguments) {
    return {float(arguments[0].toNumber()), float(arguments[1].toNumber()), float(arguments[2].toNumber())};
}

Value color(const Arguments& arguments, const Context&) {
    return Value(threeNumbers(arguments)).toColor();
}

Value eulerAngles(const Arguments& arguments, const Context&) {
    return EulerAngles{threeNumbers(arguments)};
}

/// An array is printed one item to a line.
Value print(const Arguments& arguments, const Context& context) {
    const Value& value = arguments[0];
    for (const Value& line : value.typeName() == "array" ? value.toItems(context) : std::vector{value}) {
        std::cout << line.text() << std::endl;
    }
    return value;
}

Value withProperties(Value value, const Arguments& arguments, const Context& context) {
    if (arguments.keyed.empty()) {
        return value;
    }
    const AnimateSuspend suspend;
    for (const auto& [key, property] : arguments.keyed) {
        value.setProperty(key, property, context);
    }
    return value;
}

struct NodeLists {
    INodeTab sources;
    INodeTab clones;
};

/// Lends a clone the lists of the last one, emptied, so that a script that clones one node at a time does not
/// allocate them for each node. A clone made while these are lent, on another thread or while the last clone is being
/// announced, makes lists of its own.
class SpareNodeLists {
public:
    SpareNodeLists() : lent(!taken.exchange(true, std::memory_order_acquire)) {}
    SpareNodeLists(const SpareNodeLists&) = delete;
    ~SpareNodeLists() {
        if (lent) {
            spare.sources.ZeroCount();
            spare.clones.ZeroCount();
            taken.store(false, std::memory_order_release);
        }
    }

    NodeLists& lists() { return lent ? spare : own; }

private:
    static inline std::atomic<bool> taken = false;
    static inline NodeLists spare;
    const bool lent;
    NodeLists own;
};

Value cloneNode(INode& node, const CloneType type) {
    SpareNodeLists spare;
    NodeLists& lists = spare.lists();
    INode* source = &node;
    lists.sources.Append(1, &source);
    // The node is cloned first, before a target that follows it.
    ip().CloneNodes(lists.sources, {}, false, type, nullptr, &lists.clones);
    return nodeValue(*lists.clones[0]);
}

Value instance(const Arguments& arguments, const Context& context) {
    Value clone = cloneNode(toObject<INode>(arguments[0], "a node"), NODE_INSTANCE);
    if (arguments.keyed.empty()) {
        return clone;
    }
    return withProperties(std::move(clone), arguments, context);
}

Value copy(const Arguments& arguments, const Context& context) {
    Value result = arguments[0];
    if (const auto* entity = result.entity<ObjectEntity>()) {
        auto* node = dynamic_cast<INode*>(&entity->object());
        result = node ? cloneNode(*node, NODE_COPY) : valueOf(CloneRefHierarchy(&entity->object()));
    } else if (result.typeName() == "array") {
        result = makeEntity<Array>(result.toItems(context));
    }
    return withProperties(result, arguments, context);
}

Value deleteNodes(const Arguments& arguments, const Context& context) {
    // One node can take others of the list with it.
    std::vector<ULONG> handles;
    std::ranges::transform(toNodes(arguments[0], context), std::back_inserter(handles), &INode::GetHandle);
    for (const ULONG handle : handles) {
        if (INode* node = ip().GetINodeByHandle(handle)) {
            ip().DeleteNode(node);
        }
    }
    return {};
}

Value select(const Arguments& arguments, const Context& context) {
    const INodeTab nodes = toNodes(arguments[0], context);
    ip().ClearNodeSelection(FALSE);
    ip().SelectNodeTab(nodes, TRUE);
    return {};
}

Value addModifier(const Arguments& arguments, const Context& context) {
    auto& modifier = toObject<Modifier>(arguments[1], "a modifier");
    for (INode* node : toNodes(arguments[0], context)) {
        if (!ip().AddModifier(*node, modifier)) {
            throw Error{arguments[1].text() + " cannot modify " + valueOf(node).text()};
        }
    }
    return {};
}

Value getNodeByName(const Arguments& arguments, const Context&) {
    return valueOf(ip().GetINodeByName(MSTR::FromUTF8(arguments[0].toString())));
}

Value getNodeByHandle(const Arguments& arguments, const Context&) {
    return valueOf(ip().GetINodeByHandle(arguments[0].toInt()));
}

Value addRenderElement(const Arguments& arguments, const Context&) {
    auto& element = toObject<IRenderElement>(arguments[0], "a render element");
    return ip().GetCurRenderElementMgr()->AddRenderElement(&element) != FALSE;
}

INode& toCamera(const Value& value, const Context& context) {
    auto& node = toObject<INode>(value, "a camera");
    if (node.EvalWorldState(context.time()).obj->SuperClassID() != CAMERA_CLASS_ID) {
        value.refuse("a camera");
    }
    return node;
}

Value setCamera(const Arguments& arguments, const Context& context) {
    ip().GetActiveViewExp().SetViewCamera(&toCamera(arguments[0], context));
    return true;
}

Value renderFrame(const Arguments& arguments, const Context& context) {
    RenderRequest request = sceneRenderRequest();
    request.time = context.time();
    std::optional<MSTR> fileName;
    PictureOptions options;
    for (const auto& [name, value] : arguments.keyed) {
        const std::string key = folded(name);
        if (key == "camera") {
            request.camera = &toCamera(value, context);
        } else if (key == "outputwidth") {
            request.width = value.toInt();
        } else if (key == "outputheight") {
            request.height = value.toInt();
        } else if (key == "frame") {
            request.time = value.toTime();
        } else if (key == "outputfile") {
            fileName = context.resolve(value.toString());
        } else if (key == "half") {
            options.halfFloat = value.toBool();
        } else if (key == "depth") {
            options.bits = value.toInt();
        } else if (key == "alpha") {
            options.alpha = value.toBool();
        } else if (key == "layers") {
            request.elementsAsLayers = value.toBool();
        } else {
            throw Error{"render has no argument \"" + name + ":\""};
        }
    }
    if (fileName) {
        request.file = pictureFile(fileName->data(), options);
    }
    const AnimateSuspend suspend;
    return bitmapValue(render(request));
}

Value saveMaxFile(const Arguments& arguments, const Context& context) {
    saveScene(context.resolve(arguments[0].toString()));
    return true;
}

Value loadMaxFile(const Arguments& arguments, const Context& context) {
    loadScene(context.resolve(arguments[0].toString()));
    return true;
}

/// Nobody is asked, with or without the customary #noPrompt.
class ResetMaxFile : public Entity {
public:
    std::string typeName() const override { return "function"; }
    bool isCallable() const override { return true; }

    Value call(const Arguments& arguments, const Context&) override {
        const bool saysNoPrompt = !arguments.positional.empty() && arguments[0].text() == "#noprompt";
        arguments.expect(saysNoPrompt ? 1 : 0, "resetMaxFile");
        ip().FileReset();
        return {};
    }
};

Value startObjectCreation(const Arguments& arguments, const Context&) {
    const auto* type = arguments[0].entity<ClassEntity>();
    constexpr SClass_ID OBJECTS[] = {GEOMOBJECT_CLASS_ID, CAMERA_CLASS_ID, LIGHT_CLASS_ID, SHAPE_CLASS_ID,
                                     HELPER_CLASS_ID};
    if (!type || !std::ranges::count(OBJECTS, type->descriptor.SuperClassID())) {
        arguments[0].refuse("a class of scene objects");
    }
    creation.descriptor = &type->descriptor;
    return {};
}

/// In quiet mode these two leave the screen alone.
Value setCommandPanelTaskMode(const Arguments& arguments, const Context&) {
    const std::string mode = arguments[0].text();
    if (mode != "#modify" && mode != "#create") {
        arguments[0].refuse("#modify or #create");
    }
    if (!ip().GetQuietMode()) {
        ip().SetCommandPanelTaskMode(mode == "#modify" ? TASK_MODE_MODIFY : TASK_MODE_CREATE);
    }
    return {};
}

Value editMaterial(const Arguments& arguments, const Context&) {
    auto& material = toObject<MtlBase>(arguments[0], "a material or map");
    if (!ip().GetQuietMode()) {
        edit(material);
    }
    return {};
}

std::pair<std::string, Value> function(const char* name, const std::size_t argumentCount, Primitive::Body body,
                                       const bool takesKeys = false) {
    return {name, makeEntity<Primitive>(name, argumentCount, std::move(body), takesKeys)};
}

std::pair<std::string, Value> group(const char* name, Record::Fields members) {
    return {name, makeEntity<Record>(name, std::move(members))};
}

Value renderElementManager(const Arguments&, const Context&) {
    return group("renderElementMgr", {function("addRenderElement", 1, addRenderElement)}).second;
}

} // namespace

std::optional<Value> hostFunction(const std::string& name) {
    const Value* function = findHostFunction(name);
    return function ? std::optional(*function) : std::nullopt;
}

const Value* findHostFunction(const std::string& name) {
    constexpr bool WITH_KEYS = true;
    static Record all("functions", {
                                       function("color", 3, color),
                                       function("eulerAngles", 3, eulerAngles),
                                       function("print", 1, print),
                                       function("instance", 1, instance, WITH_KEYS),
                                       function("copy", 1, copy, WITH_KEYS),
                                       function("delete", 1, deleteNodes),
                                       function("select", 1, select),
                                       function("addModifier", 2, addModifier),
                                       function("getNodeByName", 1, getNodeByName),
                                       function("render", 0, renderFrame, WITH_KEYS),
                                       function("saveMaxFile", 1, saveMaxFile),
                                       function("loadMaxFile", 1, loadMaxFile),
                                       {"resetMaxFile", makeEntity<ResetMaxFile>()},
                                       function("startObjectCreation", 1, startObjectCreation),
                                       function("setCommandPanelTaskMode", 1, setCommandPanelTaskMode),
                                       group("MatEditor", {function("open", 1, editMaterial)}),
                                       group("viewport", {function("setCamera", 1, setCamera)}),
                                       group("maxOps", {function("getNodeByHandle", 1, getNodeByHandle),
                                                        function("getCurRenderElementMgr", 0, renderElementManager)}),
                                   });
    return all.find(name);
}

} // namespace HostStandin::Script

ClassDesc* HostStandin::classBeingCreated() {
    return Script::creation.descriptor;
}
