#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"

namespace Tamrix::SceneFile {

float DensityGrid::getValue(const Pos& position) const {
    const float p[3] = {position.x, position.y, position.z};
    int first[3];
    std::array<float, 4> weights[3];
    for (int axis = 0; axis < 3; ++axis) {
        float cell = std::clamp((p[axis] + 1.f) * 0.5f * float(cells) - 0.5f, 0.f, float(cells - 1));
        if (!std::isfinite(cell)) {
            cell = 0.f;
        }
        first[axis] = std::min(int(cell), cells - 1) - 1;
        const float t = cell - float(first[axis] + 1);
        weights[axis] = {((-t + 2.f) * t - 1.f) * t * 0.5f, ((3.f * t - 5.f) * t * t + 2.f) * 0.5f,
                         ((-3.f * t + 4.f) * t + 1.f) * t * 0.5f, (t - 1.f) * t * t * 0.5f};
    }
    const auto at = [this](const int index) { return std::clamp(index, 0, cells - 1); };
    float result = 0.f;
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 4; ++j) {
            const std::int64_t row = (std::int64_t(at(first[2] + k)) * cells + at(first[1] + j)) * cells;
            float sum = 0.f;
            for (int i = 0; i < 4; ++i) {
                sum += weights[0][i] * values[row + at(first[0] + i)];
            }
            result += weights[2][k] * weights[1][j] * sum;
        }
    }
    return result;
}

void readFractals(const XmlReaderNode& element, GroupRecord& group) {
    for (const XmlReaderNode& written : element.getAllChildren(u"fractal")) {
        VolumeFractalData& fractal = group.fractals.emplace();
#define TAMRIX_READ(field) readField(written, u## #field, fractal.field);
        TAMRIX_FRACTAL_FIELDS(TAMRIX_READ)
#undef TAMRIX_READ
        // The bounds of the application's own settings, which keep a render from marching without end.
        const std::tuple<const char16_t*, int, int, int> counts[] = {
            {u"fractalType", fractal.fractalType, 0, 2},
            {u"iterationSteps", fractal.iterationSteps, 1, 200},
            {u"mandelbulbFormulaPower", fractal.mandelbulbFormulaPower, 1, 999},
            {u"raymarchingSteps", fractal.raymarchingSteps, 10, 10000},
            {u"precisionSteps", fractal.precisionSteps, 1, 10}};
        for (const auto& [name, value, least, most] : counts) {
            if (value < least || value > most) {
                fail(written, String(name) + u" must lie from " + toStr(least) + u" to " + toStr(most));
            }
        }
        for (const float value :
             {fractal.boxR, fractal.boxS, fractal.boxF, fractal.cdgEpsilon, fractal.valueAdaptivity}) {
            if (!std::isfinite(value)) {
                fail(written, u"holds a number that is not finite");
            }
        }
        if (const XmlReaderNode* density = written.getChild(u"density")) {
            int cells = 0;
            readField(*density, u"cells", cells);
            if (cells < 1 || cells > FRACTAL_DENSITY_CELLS) {
                fail(*density, u"cells must lie from 1 to " + toStr(FRACTAL_DENSITY_CELLS));
            }
            const std::int64_t count = std::int64_t(cells) * cells * cells;
            Stack<float> values = readFloats(density->getValue(), int(count), describePlace(*density));
            if (!std::ranges::all_of(values, [](const float v) { return std::isfinite(v); })) {
                fail(*density, u"holds a number that is not finite");
            }
            if (!group.densities) {
                group.densities = makeShared<FractalDensities>();
            }
            fractal.densityMap = group.densities->grids.push(makeShared<DensityGrid>(std::move(values), cells)).get();
        }
    }
}

} // namespace Tamrix::SceneFile
