#include "tamrixmax/parsers/nodeparser/noderegistry.h"

#include "tamrixlib/containers/stack.h"

#include <engine/scene.h>
#include <engine/sun.h>

namespace Tamrix {

void NodeRegistry::addDependency(const AnimHandle node, const void* object) {
    const SimpleLock::Guard guard(dependencyLock);
    nodeDependencies.emplace(node, object);
    dependentNodes.emplace(object, node);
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
    for (const AnimHandle node : nodes) {
        nodeDependencies.emplace_hint(nodeDependencies.end(), node, object);
        dependentNodes.emplace_hint(dependentNodes.end(), object, node);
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

    const auto first = nodeDependencies.lower_bound({node, nullptr});
    auto last = first;
    Stack<const void*> objects;
    for (; last != nodeDependencies.end() && last->first == node; ++last) {
        objects.push(last->second);
    }
    if (!objects.isEmpty()) {
        nodeDependencies.erase(first, last);
        for (const void* object : objects) {
            // An object that is shared has gone with the first of its nodes.
            const auto firstUser = dependentNodes.lower_bound({object, 0});
            auto lastUser = firstUser;
            HandleSet users;
            for (; lastUser != dependentNodes.end() && lastUser->first == object; ++lastUser) {
                users.insert(users.end(), lastUser->second);
            }
            dependentNodes.erase(firstUser, lastUser);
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
