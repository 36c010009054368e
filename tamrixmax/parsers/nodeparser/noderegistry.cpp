#include "tamrixmax/parsers/nodeparser/noderegistry.h"

#include <engine/scene.h>
#include <engine/sun.h>

namespace Tamrix {

void NodeRegistry::addDependency(const AnimHandle node, const void* object) {
    const SimpleLock::Guard guard(dependencyLock);
    nodeDependencies[node].insert(object);
    dependentNodes[object].insert(node);
}

void NodeRegistry::setInstance(const AnimHandle node, IInstance& instance) {
    const SimpleLock::Guard guard(instanceLock);
    nodeInstances[node] = &instance;
}

void NodeRegistry::setLight(const AnimHandle node, const Abstract::LightShader& light) {
    const SimpleLock::Guard guard(lightLock);
    nodeLights[node] = &light;
}

void NodeRegistry::markGenerated(const AnimHandle node) {
    const SimpleLock::Guard guard(generatedLock);
    generatedNodes.insert(node);
}

// The nodes come in the order of the scene, which is mostly that of their handles: each insertion is tried at the end.

void NodeRegistry::addDependencies(const ArrayView<const AnimHandle> nodes, const void* object) {
    const SimpleLock::Guard guard(dependencyLock);
    HandleSet& users = dependentNodes[object];
    for (const AnimHandle node : nodes) {
        nodeDependencies.try_emplace(nodeDependencies.end(), node)->second.insert(object);
        users.insert(users.end(), node);
    }
}

void NodeRegistry::setInstances(const ArrayView<const std::pair<AnimHandle, IInstance*>> instances) {
    const SimpleLock::Guard guard(instanceLock);
    for (const auto& [node, instance] : instances) {
        nodeInstances.insert_or_assign(nodeInstances.end(), node, instance);
    }
}

void NodeRegistry::markGenerated(const ArrayView<const AnimHandle> nodes) {
    const SimpleLock::Guard guard(generatedLock);
    for (const AnimHandle node : nodes) {
        generatedNodes.insert(generatedNodes.end(), node);
    }
}

IInstance* NodeRegistry::findInstance(const AnimHandle node) const {
    const auto found = nodeInstances.find(node);
    return found == nodeInstances.end() ? nullptr : found->second;
}

void NodeRegistry::removeNodeData(const AnimHandle node, IScene& scene, HandleSet& affected) {
    nodeInstances.erase(node);
    generatedNodes.erase(node);
    multiscatterNodes.erase(node);
    spareSunNodes.erase(node);

    if (const auto dependencies = nodeDependencies.extract(node)) {
        for (const void* object : dependencies.mapped()) {
            // An object that is shared has gone with the first of its nodes.
            if (auto users = dependentNodes.extract(object); users && scene.contains(object)) {
                scene.remove(object);
                affected.merge(users.mapped());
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
