#include "tamrixmax/mapexport/mapexport.h"

#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/mapexport/mapexporter.h"
#include "tamrixmax/mapsubstitutions/substitutionmapbase.h"
#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/conversions.h"

#include <host/paramblock.h>

namespace Tamrix {
namespace {

constexpr int CANNOT_EXPORT_ERROR = -5;
constexpr Rgb CANNOT_EXPORT_COLOR(1.f, 0.f, 0.f);

/// A substitute is there only for rendering inside the host. Its source has the parameters.
Texmap& withoutSubstitute(Texmap& map) {
    const auto* substitute = dynamic_cast<Detail::SubstitutionMapBase*>(&map);
    return substitute ? substitute->getSource() : map;
}

StdTexoutGen* findTextureOutput(Texmap& map) {
    if (auto* exportable = dynamic_cast<ExportableTexmap*>(&map)) {
        return exportable->getTextureOutput();
    }
    for (int i = 0; i < map.NumRefs(); ++i) {
        if (auto* output = dynamic_cast<StdTexoutGen*>(map.GetReference(i))) {
            return output;
        }
    }
    return nullptr;
}

Translation translate(const MapExport& source, XmlWriterNode& element) {
    auto* exportable = dynamic_cast<ExportableTexmap*>(&source.map);
    if (!exportable) {
        return translateHostMap(source, element);
    }
    Optional<XmlWriterNode> own =
        exportable->exportMap(source.resources, std::bind_front(&MapExport::exportInput, &source));
    if (!own) {
        return makeUnexpected(String());
    }
    element = std::move(*own);
    return &element;
}

void reportFailure(Texmap& map, const String& detail) {
    reportError(CANNOT_EXPORT_ERROR, u"Cannot export map: " + fromMstr(map.ClassName()) +
                                         (detail.isEmpty() ? detail : u" (" + detail + u")"));
}

} // namespace

const IParamBlock2& MapExport::block() const {
    return *map.GetParamBlock(0);
}

void MapExport::exportInput(Texmap* input, const Rgb& fallback, XmlWriterNode& element) const {
    exportTexmapXml(time, resources, input, fallback, flags, element);
}

XmlWriterNode& MapExport::exportColorSlot(const HostMap::ColorSlot& slot, const String& name,
                                          XmlWriterNode& element) const {
    XmlWriterNode& param = element.addChild(name);
    exportInput(block().GetInt(slot.mapOn, time) ? block().GetTexmap(slot.map, time) : nullptr,
                toRgb(block().GetColor(slot.color, time)), param.addChild(u"map"));
    return param;
}

void exportTexmapXml(const TimeValue t, IResourceManager& resources, Texmap* map, const Rgb& color,
                     const Flags<MapFlag> flags, XmlWriterNode& element) {
    if (!map) {
        setSolid(element, color);
        return;
    }
    const MapExport source{t, resources, flags, withoutSubstitute(*map), color};
    const Class_ID classId = source.map.ClassID();
    debugPrint(u"Exporting map: " + toHexStr(classId.PartA()) + u", " + toHexStr(classId.PartB()));

    XmlWriterNode& target =
        exportBitmapChannels(source.map, exportTextureOutput(findTextureOutput(source.map), t, element));
    const Translation translation = translate(source, target);
    if (!translation) {
        reportFailure(source.map, translation.error());
        setSolid(target, CANNOT_EXPORT_COLOR);
    } else if (XmlWriterNode* placed = *translation) {
        exportCoordinates(source, *placed);
    }
}

} // namespace Tamrix
