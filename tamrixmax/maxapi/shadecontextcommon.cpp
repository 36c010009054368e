#include "tamrixmax/maxapi/shadecontextcommon.h"

#include "tamrixlib/common/check.h"

namespace Tamrix {
namespace {

// No map lies at an odd address, so one can have both a colour and a number in the cache.
std::uint64_t colorKey(const Texmap* map) {
    return reinterpret_cast<std::uintptr_t>(map);
}

std::uint64_t numberKey(const Texmap* map) {
    return colorKey(map) + 1;
}

/// -1 when there is no such entry, or no cache.
int findEntry(const MapEvalCache* cache, const std::uint64_t key) {
    for (int i = 0; cache && i < cache->count; ++i) {
        if (cache->keys[i] == key) {
            return i;
        }
    }
    return -1;
}

void addEntry(MapEvalCache* cache, const std::uint64_t key, const Rgb& value) {
    if (cache && cache->count < MapEvalCache::CAPACITY) {
        cache->keys[cache->count] = key;
        cache->values[cache->count++] = value;
    }
}

bool removeEntry(MapEvalCache* cache, const std::uint64_t key) {
    const int entry = findEntry(cache, key);
    if (entry >= 0) {
        const int last = --cache->count;
        cache->keys[entry] = cache->keys[last];
        cache->values[entry] = cache->values[last];
    }
    return entry >= 0;
}

} // namespace

int ShadeContextCommon::ProjType() {
    const int type = params.view.projType;
    TAMRIX_CHECK(type == PROJ_PERSPECTIVE || type == PROJ_PARALLEL);
    return type;
}

BOOL ShadeContextCommon::GetCache(Texmap* map, float& value) {
    const int entry = findEntry(cache, numberKey(map));
    if (entry >= 0) {
        value = cache->values[entry].r;
    }
    return entry >= 0;
}

BOOL ShadeContextCommon::GetCache(Texmap* map, AColor& value) {
    const int entry = findEntry(cache, colorKey(map));
    if (entry >= 0) {
        value = toAColor(cache->values[entry]);
    }
    return entry >= 0;
}

void ShadeContextCommon::PutCache(Texmap* map, const float value) {
    addEntry(cache, numberKey(map), {value, value, value, value});
}

void ShadeContextCommon::PutCache(Texmap* map, const AColor& value) {
    addEntry(cache, colorKey(map), toRgb(value));
}

void ShadeContextCommon::TossCache(Texmap* map) {
    if (!removeEntry(cache, colorKey(map))) {
        removeEntry(cache, numberKey(map));
    }
}

INT_PTR ShadeContextCommon::Execute(const int command, const ULONG_PTR arg1, const ULONG_PTR arg2,
                                    const ULONG_PTR arg3) {
    return command == EXECUTE_GET_MAP_CACHE ? reinterpret_cast<INT_PTR>(cache)
                                            : ShadeContextBase::Execute(command, arg1, arg2, arg3);
}

ShadeContextCommon::ScreenWindow ShadeContextCommon::getScreenWindow() const {
    if (params.renderType != RENDTYPE_BLOWUP && params.renderType != RENDTYPE_REGIONCROP) {
        return {};
    }
    const RenderParams::Region& region = params.region;
    const Vector2 full(float(params.fullSize.x), float(params.fullSize.y));
    return {.offset = Vector2(float(region.x0), full.y - float(region.y1)) / full,
            .scale = Vector2(float(region.x1 - region.x0), float(region.y1 - region.y0)) / full};
}

} // namespace Tamrix
