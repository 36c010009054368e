#pragma once

// The maps that the mask and wire-colour elements hand the engine. They answer colours only.

#include <engine/excludednodes.h>
#include <engine/map.h>
#include <engine/textshader.h>

namespace Tamrix {

/// What makes a surface white in one channel of a mask. A switched-off ID is -1.
struct MaskConditions {
    /// Empty when the node condition is off.
    ExcludedNodes nodes;
    int materialId = -1;
    int objectId = -1;
    /// Otherwise all conditions that are on must match.
    bool isUnion = true;

    /// 0 or 1 for a surface of that material and object, on that node.
    float evaluate(int hitMaterialId, int hitObjectId, const INode* hitNode) const;
};

class MaskTexmap final : public Abstract::Map {
public:
    /// One set in monochrome mode, else those of red, green and blue.
    MaskTexmap(bool monochrome, Stack<MaskConditions> sets);

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    float evalMono(IShadeContext&, MapEvalCache*, float&) const override;
    Dir evalBump(IShadeContext&, MapEvalCache*) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager&) const override;
    String getName() const override { return u"MaskTexmap"; }

private:
    bool monochrome;
    Stack<MaskConditions> sets;
};

/// The wire colour of the surface that is seen; black where there is none.
class WireColorTexmap final : public Abstract::Map {
public:
    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    float evalMono(IShadeContext&, MapEvalCache*, float&) const override;
    Dir evalBump(IShadeContext&, MapEvalCache*) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager&) const override;
    String getName() const override { return u"WireColorTexmap"; }
};

/// Writes the computer's name into the picture, so that each machine of a network render can be told apart.
class TextTexmap final : public Abstract::Map {
public:
    TextTexmap();

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override;
    float evalMono(IShadeContext&, MapEvalCache*, float&) const override;
    Dir evalBump(IShadeContext&, MapEvalCache*) const override;
    Optional<XmlWriterNode> exportXml(IResourceManager&) const override;
    String getName() const override { return u"DrDebugTexmap"; }

    const TextShader& getShader() const { return shader; }

private:
    TextShader shader;
};

} // namespace Tamrix
