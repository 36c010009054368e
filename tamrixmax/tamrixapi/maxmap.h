#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/utility/flags.h"

#include <engine/map.h>
#include <host/types.h>

class INode;
class TargetLock;
class Texmap;

namespace Tamrix {

struct RenderParams;
template <typename TOwner>
class HackBitmapIo;

enum class MapFlag {
    /// The map's alpha counts as 1.
    OPAQUE = 0x2,
    /// Colours and mono values of surfaces are evaluated without texture filtering.
    UNFILTERED = 0x8,
    /// The colour is the mono value in all channels.
    MONO = 0x20,
};

/// One of the host's maps as a map of the engine. Where it can, it evaluates a clone of its own, which the user's edits
/// cannot reach. It never hands the engine a value that is not finite.
class MaxMap : public Abstract::Map {
public:
    /// Reports the problems of the map's tree against `owner`, which may be null. The parameters must outlive it.
    MaxMap(const RenderParams& params, INode* owner, Texmap* sceneMap, Flags<MapFlag> flags = {},
           float colorMultiplier = 1.f, float alphaMultiplier = 1.f);
    MaxMap(const MaxMap&) = delete;
    /// On any thread.
    ~MaxMap() override;

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override;
    String getName() const override;

    /// The map that is evaluated: the clone, when there is one.
    Texmap* getTexmap() const { return map; }

    /// The host is releasing a bitmap of the tree. Does not return while a render thread may still read it.
    void notifyMapChanged(HackBitmapIo<MaxMap>* watch, const String& fileName);

private:
    void watchBitmaps();
    void letGo();

    Texmap* map;
    const RenderParams& params;
    const TimeValue time;
    const float colorMultiplier;
    const float alphaMultiplier;
    const Flags<MapFlag> flags;
    bool ownsClone = false;
    /// On the scene's own map, when that is evaluated: the user may take it out of its material during the render.
    SharedPtr<TargetLock> sceneMapLock;
    /// The bitmaps own them.
    Stack<HackBitmapIo<MaxMap>*> watches;
};

} // namespace Tamrix
