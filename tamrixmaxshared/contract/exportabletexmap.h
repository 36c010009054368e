#pragma once

#include "tamrixlib/io/xmlwriter.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixmaxshared/api.h"

class StdTexoutGen;
class Texmap;

namespace Tamrix {

class IResourceManager;

/// A map that can describe itself in an exported scene file. Rendering never asks.
class TAMRIX_CONTRACT ExportableTexmap {
public:
    /// Describes a map in the element, or for a null map the solid colour.
    using ChildExporter = Function<void(Texmap* map, const Rgb& fallback, XmlWriterNode& element)>;

    /// A new element "map". Nothing means that the map cannot be exported, which the renderer reports.
    virtual Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) = 0;

    /// The output that the renderer describes around the element.
    virtual StdTexoutGen* getTextureOutput() { return nullptr; }

protected:
    virtual ~ExportableTexmap() = default;
};

} // namespace Tamrix
