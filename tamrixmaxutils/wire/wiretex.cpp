#include "tamrixmaxutils/wire/wiretex.h"

#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/shadecontext.h>

namespace Tamrix {

namespace {

using Param = WireTexParam;

} // namespace

void WireTex::updateImpl(const TimeValue t, Interval& valid) {
    baseMap = pblock->GetInt(Param::BASE_MAP_ON, t) ? pblock->GetTexmap(Param::BASE_MAP, t) : nullptr;
    if (baseMap) {
        baseMap->Update(t, valid);
    }
    edgeColor = pblock->GetColor(Param::EDGE_COLOR, t);
    baseColor = pblock->GetColor(Param::BASE_COLOR, t);
    vertexColor = pblock->GetColor(Param::VERTEX_COLOR, t);
    shader.worldUnits = pblock->GetInt(Param::WIDTH_MODE, t) == int(WireWidthMode::WORLD_UNITS);
    shader.allEdges = pblock->GetInt(Param::ALL_EDGES, t) != 0;
    shader.edgeWidth = pblock->GetFloat(shader.worldUnits ? Param::EDGE_WIDTH_WORLD : Param::EDGE_WIDTH_PIXELS, t);
    shader.vertexWidth =
        pblock->GetFloat(shader.worldUnits ? Param::VERTEX_WIDTH_WORLD : Param::VERTEX_WIDTH_PIXELS, t);
    shader.vertices = pblock->GetInt(Param::VERTICES_ON, t) != 0 && shader.vertexWidth > 0.f;
    shader.edges = pblock->GetInt(Param::EDGES_ON, t) != 0 && shader.edgeWidth > 0.f;
    edgeMean = meanOfThirds(edgeColor);
    baseMean = meanOfThirds(baseColor);
    vertexMean = meanOfThirds(vertexColor);
    shader.falloff = pblock->GetFloat(Param::FALLOFF, t);
}

void WireTex::cloneDataFrom(const WireTex& source) {
    shader = source.shader;
    edgeColor = source.edgeColor;
    baseColor = source.baseColor;
    vertexColor = source.vertexColor;
    edgeMean = source.edgeMean;
    baseMean = source.baseMean;
    vertexMean = source.vertexMean;
    // Whether or not the map is switched on: the clone's first update settles that.
    baseMap = pblock->GetTexmap(Param::BASE_MAP, 0);
}

WireShader::Result WireTex::evalWires(ShadeContext& context) const {
    const IShadeContext* const engine = getEngineContext(context);
    return engine ? shader.eval(*engine) : WireShader::Result{};
}

AColor WireTex::EvalColor(ShadeContext& context) {
    const auto [edge, vertex] = evalWires(context);
    const AColor base = baseMap ? baseMap->EvalColor(context) : AColor(baseColor.r, baseColor.g, baseColor.b);
    const float uncovered = 1.f - edge - vertex;
    return {uncovered * base.r + vertex * vertexColor.r + edge * edgeColor.r,
            uncovered * base.g + vertex * vertexColor.g + edge * edgeColor.g,
            uncovered * base.b + vertex * vertexColor.b + edge * edgeColor.b, 1.f};
}

float WireTex::EvalMono(ShadeContext& context) {
    const auto [edge, vertex] = evalWires(context);
    const float base = baseMap ? baseMap->EvalMono(context) : baseMean;
    return (1.f - edge - vertex) * base + vertex * vertexMean + edge * edgeMean;
}

Point3 WireTex::EvalNormalPerturb(ShadeContext& context) {
    // Without the renderer's point there are no wires, and so no relief of their own to add the base's to.
    const IShadeContext* const engine = getEngineContext(context);
    if (!engine) {
        return Point3();
    }
    const float baseMono = baseMap ? baseMap->EvalMono(context) : baseMean;
    const Point3 basePerturbation = baseMap ? baseMap->EvalNormalPerturb(context) : Point3();
    const Dir perturbation = shader.evalPerturbation(*engine, toDir(basePerturbation), vertexMean, edgeMean, baseMono);
    return {perturbation.x, perturbation.y, perturbation.z};
}

Optional<XmlWriterNode> WireTex::exportMap(IResourceManager&, const ChildExporter& exportChild) {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"Wire").addAttribute(u"originalMapClass", u"WireTex");
    exportChild(baseMap, toRgb(baseColor), element.addChild(u"base").addChild(u"map"));
    element.addChild(u"worldSpace", toStr(shader.worldUnits));
    element.addChild(u"falloff", toStr(shader.falloff));
    if (shader.edges) {
        element.addChild(u"edge", toStr(toRgb(edgeColor)));
        element.addChild(u"edgeWidth", toStr(shader.edgeWidth));
        element.addChild(u"allEdges", toStr(shader.allEdges));
    }
    if (shader.vertices) {
        element.addChild(u"vertex", toStr(toRgb(vertexColor)));
        element.addChild(u"vertexWidth", toStr(shader.vertexWidth));
    }
    return element;
}

} // namespace Tamrix
