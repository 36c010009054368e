#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/sortedpairs.h"
#include "tamrixlib/thread/locks.h"

#include <host/animatable.h>

#include <map>
#include <set>

namespace Tamrix {

class IInstance;
class IScene;

namespace Abstract {
class LightShader;
}

using HandleSet = std::set<AnimHandle>;

/// What each node has put into the engine's scene, so that it can be taken out again. It knows nodes by their handles,
/// which outlast them, and owns nothing.
class NodeRegistry : public Noncopyable {
public:
    // For converters, on any thread.

    /// The node has added this object of the scene, or uses it.
    void addDependency(AnimHandle node, const void* object);
    void setInstance(AnimHandle node, IInstance& instance);
    void setLight(AnimHandle node, const Abstract::LightShader& light);
    void markGenerated(AnimHandle node);

    // The same for many nodes at once, which costs one lock.
    void addDependencies(ArrayView<const AnimHandle> nodes, const void* object);
    void setInstances(ArrayView<const std::pair<AnimHandle, IInstance*>> instances);
    void markGenerated(ArrayView<const AnimHandle> nodes);

    // The rest is for the parsing thread, while no worker runs.

    /// Whether no node has put anything into the scene, or is known to be of a kind that is.
    bool isEmpty() const;

    /// Null unless the node is shown by exactly one instance of its own.
    IInstance* findInstance(AnimHandle node) const;
    bool isGenerated(const AnimHandle node) const { return generatedNodes.contains(node); }

    /// Sorts in what the converters have added, which the first look-up would otherwise do: for a time when nobody
    /// waits for the parsing thread, such as while the first pass of an interactive render is drawn.
    void sortIn() const;

    /// Removes what the node has produced. Whoever used any of it is added to `affected`, and is to be removed too.
    void removeNodeData(AnimHandle node, IScene& scene, HandleSet& affected);

    /// The MultiScatter objects and their models. They are translated all together or not at all.
    HandleSet multiscatterNodes;

    AnimHandle activeSunNode = Animatable::kInvalidAnimHandle;
    /// Those that are switched on, but came after the active one.
    HandleSet spareSunNodes;

private:
    // A pair for each dependency, found from either side. A node's objects, and an object's nodes, lie side by side.
    // Flat, since a scene may hold millions of nodes.
    SimpleLock dependencyLock;
    SortedPairs<AnimHandle, const void*> nodeDependencies;
    SortedPairs<const void*, AnimHandle> dependentNodes;

    SimpleLock instanceLock;
    SortedPairs<AnimHandle, IInstance*, PairKeys::ONE> nodeInstances;

    SimpleLock lightLock;
    std::map<AnimHandle, const Abstract::LightShader*> nodeLights;

    /// The nodes of which copies are shown on another node's behalf.
    SimpleLock generatedLock;
    SortedPairs<AnimHandle, bool, PairKeys::ONE> generatedNodes;
};

} // namespace Tamrix
