#pragma once

class INode;
class Texmap;

namespace Tamrix {

struct RenderParams;

/// When a tree of maps survives being cloned, from the most to the least permissive.
enum class Cloning { ALWAYS, ONLY_INTERACTIVE, NOT_AT_ALL };

/// Reports the maps of the tree that are known to work badly with us, or not at all. The owner may be null.
Cloning checkProblemMaps(Texmap* root, INode* owner, const RenderParams& params);

} // namespace Tamrix
