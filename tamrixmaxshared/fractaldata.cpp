#include "tamrixmaxshared/fractaldata.h"

#include <host/material.h>
#include <host/paramblock.h>

namespace Tamrix::Utils {

VolumeFractalData& getFractalData(VolumeFractalData& record, IParamBlock2& block, FractalObjectInterface& object,
                                  const TimeValue t, Interval& valid) {
    using Param = FractalParam;
    const auto readInt = [&](const ParamID id, std::int32_t& field) {
        int value = field;
        block.GetValue(id, t, value, valid);
        field = value;
    };
    const auto readFloat = [&](const ParamID id, float& field) { block.GetValue(id, t, field, valid); };
    record = VolumeFractalData();
    readFloat(Param::CDG_EPSILON, record.cdgEpsilon);
    readInt(Param::ITERATION_STEPS, record.iterationSteps);
    readInt(Param::FRACTAL_TYPE, record.fractalType);
    readInt(Param::MANDELBULB_FORMULA_POWER, record.mandelbulbFormulaPower);
    readFloat(Param::BOX_S, record.boxS);
    readFloat(Param::BOX_R, record.boxR);
    readFloat(Param::BOX_F, record.boxF);
    readInt(Param::PRECISION_STEPS, record.precisionSteps);
    readInt(Param::RAYMARCHING_STEPS, record.raymarchingSteps);
    readFloat(Param::VALUE_ADAPTIVITY, record.valueAdaptivity);

    // The slot itself is not animated: its own validity does not narrow the record's.
    Texmap* texmap = nullptr;
    Interval slotValidity = FOREVER;
    block.GetValue(Param::TEXMAP, 0, texmap, slotValidity);
    if (texmap) {
        texmap->Update(t, valid);
        record.densityMap = object.bindDensityMap(texmap);
    }
    return record;
}

} // namespace Tamrix::Utils
