#include "tamrixmax/parsers/nodeparser/noderegistry.h"

#include "tamrixlib/containers/stack.h"

#include <engine/scene.h>
#include <engine/sun.h>

namespace Tamrix {

void NodeRegistry::addDependency(const AnimHandle node, const void* object) {
    const SimpleLock::Guard guard(dependencyLock);
    nodeDependencies.add(node, object);
    dependentNodes.add(object, node);
}

void NodeRegistry::setInstance(const AnimHandle node, IInstance& instance) {
    const SimpleLock::Guard guard(instanceLock);
    nodeInstances.add(node, &instance);
}

void NodeRegistry::setLight(const AnimHandle node, const Abstract::LightShader& light) {
    const SimpleLock::Guard guard(lightLock);
    nodeLights[node] = &light;
}

void NodeRegistry::markGenerated(const AnimHandle node) {
    const SimpleLock::Guard guard(generatedLock);
    generatedNodes.add(node, true);
}

// The nodes come in the order of the scene, which is mostly that of their handles: sorting them in is mostly appending.

void NodeRegistry::addDependencies(const ArrayView<const AnimHandle> nodes, const void* object) {
    const SimpleLock::Guard guard(dependencyLock);
    nodeDependencies.reserve(nodes.size());
    dependentNodes.reserve(nodes.size());
    for (const AnimHandle node : nodes) {
        nodeDependencies.add(node, object);
        dependentNodes.add(object, node);
    }
}

void NodeRegistry::setInstances(const ArrayView<const std::pair<AnimHandle, IInstance*>> instances) {
    const SimpleLock::Guard guard(instanceLock);
    nodeInstances.reserve(instances.size());
    for (const auto& [node, instance] : instances) {
        nodeInstances.add(node, instance);
    }
}

void NodeRegistry::markGenerated(const ArrayView<const AnimHandle> nodes) {
    const SimpleLock::Guard guard(generatedLock);
    generatedNodes.reserve(nodes.size());
    for (const AnimHandle node : nodes) {
        generatedNodes.add(node, true);
    }
}

bool NodeRegistry::isEmpty() const {
    return nodeDependencies.isEmpty() && dependentNodes.isEmpty() && nodeInstances.isEmpty() && nodeLights.empty() &&
           generatedNodes.isEmpty() && multiscatterNodes.empty() && spareSunNodes.empty() &&
           activeSunNode == Animatable::kInvalidAnimHandle;
}

void NodeRegistry::sortIn() const {
    nodeDependencies.sortIn();
    dependentNodes.sortIn();
    nodeInstances.sortIn();
    generatedNodes.sortIn();
}

IInstance* NodeRegistry::findInstance(const AnimHandle node) const {
    return nodeInstances.find(node);
}

void NodeRegistry::removeNodeData(const AnimHandle node, IScene& scene, HandleSet& affected) {
    nodeInstances.erase(node);
    generatedNodes.erase(node);
    multiscatterNodes.erase(node);
    spareSunNodes.erase(node);

    Stack<const void*> objects;
    nodeDependencies.forEachValue(node, [&](const void* object) { objects.push(object); });
    if (!objects.isEmpty()) {
        nodeDependencies.erase(node);
        for (const void* object : objects) {
            // An object that is shared has gone with the first of its nodes.
            HandleSet users;
            dependentNodes.forEachValue(object, [&](const AnimHandle user) { users.insert(users.end(), user); });
            dependentNodes.erase(object);
            if (!users.empty() && scene.contains(object)) {
                scene.remove(object);
                affected.merge(users);
            }
        }
    } else if (node == activeSunNode) {
        // Or the sky would go on glowing where the sun was.
        scene.getSun() = Sun();
        activeSunNode = Animatable::kInvalidAnimHandle;
    } else if (const auto light = nodeLights.extract(node)) {
        scene.removeLight(light.mapped());
    }
}

} // namespace Tamrix
