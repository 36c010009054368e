// Our volume material: a surface that lets every ray in, and the medium behind it.

#include "tamrixmaxshared/contract/volumemtl.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/conversions.h"

#include <host/material.h>

namespace Tamrix {

namespace {

using Param = VolumeMtlParam;

constexpr MapSlot ABSORPTION_SLOT{0, Param::ABSORPTION_COLOR_TEXMAP, Param::ABSORPTION_COLOR_TEXMAP_ON};
constexpr MapSlot SCATTERING_SLOT{1, Param::SCATTERING_COLOR_TEXMAP, Param::SCATTERING_COLOR_TEXMAP_ON};
constexpr MapSlot EMISSION_SLOT{2, Param::EMISSION_COLOR_TEXMAP, Param::EMISSION_COLOR_TEXMAP_ON};

} // namespace

IMaterialSet createFromVolumeMtl(::Mtl& material, const MaterialContext& context) {
    const SlotReader reader(context.params, context.node, material);
    NativeMtlData data;
    data.opacity = ColorOrMap(monoConstant(0.f));
    data.name = fromMstr(material.GetName());

    MediumData medium;
    medium.absorption = reader.readColorSlot(Param::ABSORPTION_COLOR, ABSORPTION_SLOT, 1.f, MapFlag::OPAQUE);
    medium.absorptionDistance = reader.getFloat(Param::ABSORPTION_DIST);
    medium.emission = reader.readColorSlot(Param::EMISSION_COLOR, EMISSION_SLOT, 1.f, MapFlag::OPAQUE);
    medium.emissionDistance = reader.getFloat(Param::EMISSION_DIST);
    medium.scattering = reader.readColorSlot(Param::SCATTERING_COLOR, SCATTERING_SLOT, 1.f, MapFlag::OPAQUE);
    medium.directionality = reader.getFloat(Param::SCATTERING_DIRECTIONALITY);
    medium.singleBounce = reader.getBool(Param::SINGLE_BOUNCE);
    medium.mappingMode = static_cast<std::uint8_t>(reader.getInt(Param::MAPPING_MODE));
    medium.stepSize = reader.getFloat(Param::STEP_SIZE);
    data.medium = medium.createMedium();
    return context.makeSet(data);
}

} // namespace Tamrix
