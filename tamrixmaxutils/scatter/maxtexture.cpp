#include "maxtexture.h"

#include "shadecontext.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/io/xmlwriter.h"

#include <host/material.h>

namespace Tamrix {

namespace {

/// A scene map as the scatter core evaluates it: one grey value at a point, nothing else.
class MaxTexture final : public Abstract::Map {
public:
    MaxTexture(Texmap* const texmap, const int filterMaps) : texmap(texmap), filterMaps(filterMaps) {}

    Rgb evalColor(IShadeContext&, MapEvalCache*, float&) const override { TAMRIX_STOP(); }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        MaxScatterShadeContext shading(context, filterMaps);
        alpha = 1.f;
        return texmap->EvalMono(shading);
    }

    Dir evalBump(IShadeContext&, MapEvalCache*) const override { TAMRIX_STOP(); }
    Optional<XmlWriterNode> exportXml(IResourceManager&) const override { TAMRIX_STOP(); }
    String getName() const override { TAMRIX_STOP(); }

private:
    /// Kept alive by the parameter block that holds it.
    Texmap* const texmap;
    const int filterMaps;
};

} // namespace

SharedPtr<Abstract::Map> makeScatterMap(Texmap* const map, const int filterMaps) {
    if (!map) {
        return {};
    }
    return makeShared<MaxTexture>(map, filterMaps);
}

} // namespace Tamrix
