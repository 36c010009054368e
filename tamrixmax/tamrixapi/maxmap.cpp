#include "tamrixmax/tamrixapi/maxmap.h"

#include "tamrixlib/thread/mainthread.h"
#include "tamrixlib/thread/thread.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/mapexport/mapexport.h"
#include "tamrixmax/mapsubstitutions/substitutemaps.h"
#include "tamrixmax/maxapi/environmentshadecontext.h"
#include "tamrixmax/maxapi/surfaceshadecontext.h"
#include "tamrixmax/tamrixapi/hackbitmapio.h"
#include "tamrixmax/tamrixapi/problemmaps.h"
#include "tamrixmaxshared/walks.h"

#include <engine/core.h>
#include <host/hold.h>
#include <host/stdmaterials.h>

#include <mutex>

namespace Tamrix {
namespace {

constexpr int BITMAP_RELOADED_ERROR = 49;

/// Maps that are translated on different threads may share a bitmap.
std::mutex bitmapOutputsMutex;

Texmap* cloneForRendering(Texmap& original, const TimeValue t) {
    const SuspendAll suspend;
    Texmap* clone = substituteMaps(dynamic_cast<Texmap*>(CloneRefHierarchy(&original)), t);
    if (!clone) {
        return nullptr;
    }
    TargetLock deletedOnFailure(clone);
    Interval valid = NEVER;
    clone->Update(t, valid);
    Utils::forEachTexmap(clone, [t](Texmap* map) {
        map->RenderBegin(t, 0);
        map->LoadMapFiles(t);
        return true;
    });
    deletedOnFailure.release();
    return clone;
}

/// By handle, because the host may have deleted everything before its main thread gets to this.
void releaseClone(const AnimHandle handle, const TimeValue t) {
    auto* clone = static_cast<Texmap*>(Animatable::GetAnimByHandle(handle));
    if (!clone) {
        return;
    }
    const SuspendAll suspend;
    Utils::forEachTexmap(clone, [t](Texmap* map) {
        map->RenderEnd(t);
        if (::BitmapTex* bitmapMap = GetIBitmapTextInterface(map)) {
            bitmapMap->SetMap({});
        }
        return true;
    });
    clone->MaybeAutoDelete();
}

/// Calls `evaluate` with the host's kind of context for the point.
template <typename TEvaluate>
auto inShadeContext(IShadeContext& point, MapEvalCache* cache, const RenderParams& params, const bool filtersSurfaces,
                    const TEvaluate& evaluate) {
    if (point.getContextKind() != ContextKind::SURFACE) {
        EnvironmentShadeContext context(point, cache, params);
        return evaluate(context);
    }
    SurfaceShadeContext context(point, cache, params);
    context.filterMaps = context.filterMaps && filtersSurfaces;
    return evaluate(context);
}

} // namespace

MaxMap::MaxMap(const RenderParams& params, INode* owner, Texmap* sceneMap, const Flags<MapFlag> flags,
               const float colorMultiplier, const float alphaMultiplier)
    : map(sceneMap),
      params(params),
      time(params.time),
      colorMultiplier(colorMultiplier),
      alphaMultiplier(alphaMultiplier),
      flags(flags) {
    const Cloning cloning = checkProblemMaps(sceneMap, owner, params);
    if (params.cloneTexmaps &&
        (cloning == Cloning::ALWAYS || (cloning == Cloning::ONLY_INTERACTIVE && params.interactive))) {
        if (Texmap* clone = cloneForRendering(*sceneMap, time)) {
            map = clone;
            ownsClone = true;
        }
    }
    // A map that nothing refers to is not the scene's, and is left to whoever made it.
    if (!ownsClone && sceneMap->HasRealDependents()) {
        sceneMapLock = makeShared<TargetLock>(sceneMap);
    }
    try {
        watchBitmaps();
    } catch (...) {
        letGo();
        throw;
    }
}

MaxMap::~MaxMap() {
    letGo();
}

Rgb MaxMap::evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const {
    if (flags.has(MapFlag::MONO)) {
        return Rgb(evalMono(context, cache, alpha));
    }
    const AColor value = inShadeContext(context, cache, params, !flags.has(MapFlag::UNFILTERED),
                                        [this](ShadeContext& host) { return map->EvalColor(host); });
    const Rgb color(value.r, value.g, value.b);
    alpha = alphaMultiplier;
    if (!isFinite(color)) {
        return {colorMultiplier, 0.f, 0.f};
    }
    if (!flags.has(MapFlag::OPAQUE) && std::isfinite(value.a)) {
        alpha *= saturate(value.a);
    }
    return color * colorMultiplier;
}

float MaxMap::evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const {
    const float value = inShadeContext(context, cache, params, !flags.has(MapFlag::UNFILTERED),
                                       [this](ShadeContext& host) { return map->EvalMono(host); });
    alpha = alphaMultiplier;
    return std::isfinite(value) ? value * colorMultiplier : 1.f;
}

Dir MaxMap::evalBump(IShadeContext& context, MapEvalCache* cache) const {
    const Dir bump = toDir(inShadeContext(context, cache, params, true,
                                          [this](ShadeContext& host) { return map->EvalNormalPerturb(host); }));
    return std::isfinite(lengthSquared(bump)) ? bump * colorMultiplier : Dir::ZERO;
}

Optional<XmlWriterNode> MaxMap::exportXml(IResourceManager& resources) const {
    XmlWriterNode root(u"map");
    XmlWriterNode& inner = exportMultipliers(colorMultiplier, flags.has(MapFlag::OPAQUE) ? 1.f : alphaMultiplier, root);
    exportTexmapXml(time, resources, map, Rgb::BLACK, flags, inner);
    return root;
}

String MaxMap::getName() const {
    return fromMstr(map->GetName());
}

void MaxMap::notifyMapChanged(HackBitmapIo<MaxMap>* watch, const String& fileName) {
    debugPrint(u"::::::::::::::::::MaxMap::notifyMapChanged: filename:", fileName);
    ICore& core = *params.core;
    if (core.isRendering()) {
        if (!params.interactive) {
            reportError(BITMAP_RELOADED_ERROR,
                        u"Render had to be aborted because a bitmap on disk changed and is being reloaded. Continuing "
                        u"the render could cause crash or undefined behavior. Bitmap name is: " +
                            fileName);
        }
        core.abort();
        while (core.isRendering()) {
            Utils::yield();
        }
    }
    watches.remove(watch);
}

void MaxMap::watchBitmaps() {
    Utils::forEachTexmap(map, [this](Texmap* each) {
        ::BitmapTex* bitmapMap = GetIBitmapTextInterface(each);
        if (Bitmap* bitmap = bitmapMap ? bitmapMap->GetBitmap(time) : nullptr) {
            watches.push(new HackBitmapIo<MaxMap>(this, bitmapMap->GetMapName()));
            const std::lock_guard lock(bitmapOutputsMutex);
            bitmap->AddOutput(watches.back());
        }
        return true;
    });
}

void MaxMap::letGo() {
    for (HackBitmapIo<MaxMap>* watch : watches) {
        watch->detach();
    }
    if (ownsClone) {
        Utils::executeInMainThread([handle = Animatable::GetHandleByAnim(map), t = time] { releaseClone(handle, t); });
    } else if (sceneMapLock) {
        Utils::executeInMainThread([lock = std::move(sceneMapLock)] { *lock = {}; });
    }
}

} // namespace Tamrix
