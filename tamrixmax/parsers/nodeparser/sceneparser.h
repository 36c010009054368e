#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/math/matrix.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/timer.h"
#include "tamrixmax/parsers/nodeparser/noderegistry.h"

#include <engine/animated.h>
#include <engine/excludednodes.h>

class Bitmap;

namespace Tamrix {

class ICore;
class ReferenceManager;
struct RenderParams;

/// Fills the scene of an engine instance from the host's, and keeps it up to date through an interactive render.
class SceneParser : public Noncopyable {
public:
    /// All must outlive it. A material preview has no reference manager, and the bitmap may be null.
    SceneParser(ICore* core, const RenderParams* renderParams, ReferenceManager* referenceManager,
                Bitmap* outputBitmap);
    ~SceneParser();

    /// Translates every node that passes the selection into an empty scene.
    void parseScene(const ExcludedNodes& selection);

    /// Brings the scene up to date. The nodes to parse come with their places in the order of the scene.
    void parseNodes(const std::map<INode*, int>& nodesToParse, const std::set<INode*>& movedNodes,
                    const std::set<INode*>& materialChangedNodes, const HandleSet& deletedHandles,
                    const ExcludedNodes& selection);
};

} // namespace Tamrix
