#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"

#include <algorithm>
#include <engine/voxelmedium.h>
#include <functional>

namespace Tamrix::SceneFile {

SharedPtr<Abstract::Medium> readMedium(const FileReading& reading, const XmlReaderNode& element) {
    MediumData data;
    TAMRIX_MEDIUM_FIELDS(TAMRIX_READ_FIELD)
    TAMRIX_MEDIUM_INPUTS(TAMRIX_READ_INPUT)
    if (data.mappingMode > 1) {
        fail(element, u"the mapping mode must be 0 or 1");
    }
    if (data.mappingMode == 1 && !(data.stepSize > 0.f)) {
        fail(element, u"a medium that is read along the ray needs a step above 0");
    }
    return data.createMedium();
}

SharedPtr<Abstract::Medium> readVoxelMedium(const XmlReaderNode& element) {
    VoxelMediumData data;
    TAMRIX_VOXEL_MEDIUM_FIELDS(TAMRIX_READ_FIELD)
    if (!(data.step > 0.f) || !std::isfinite(data.step) || !std::isfinite(data.directionality)) {
        fail(element, u"the step must be a finite number above 0, and the directionality finite");
    }
    const Stack<int> resolution =
        readInts(attributeOf(element, u"resolution").valueOr(u""), describePlace(element) + u"@resolution");
    // Held at one past the limit, for the product of three sides of 2^21 or more overflows.
    std::int64_t count = 1;
    for (const int side : resolution) {
        count = std::min(count * std::max(side, 0), VoxelMediumData::MOST_VOXELS + 1);
    }
    if (resolution.size() != 3 || resolution[0] < 1 || resolution[1] < 1 || resolution[2] < 1 ||
        count > VoxelMediumData::MOST_VOXELS) {
        fail(element, u"the resolution must be three whole numbers of at least 1, of at most " +
                          toStr(VoxelMediumData::MOST_VOXELS) + u" voxels together");
    }
    data.resolution = {resolution[0], resolution[1], resolution[2]};
    if (const Optional<String> times = attributeOf(element, u"times")) {
        data.times = readFloats(*times, describePlace(element) + u"@times");
        const bool rising = std::ranges::adjacent_find(data.times, std::greater_equal<>()) == data.times.end();
        if (data.times.size() < 2 || data.times.size() > MOST_SEGMENTS + 1 || !rising || data.times[0] < 0.f ||
            data.times.back() > 1.f) {
            fail(element, u"the times of the grids must be from 2 to " + toStr(MOST_SEGMENTS + 1) +
                              u" shutter times, rising from 0 to 1");
        }
        if (count * data.times.size() > VoxelMediumData::MOST_VOXELS) {
            fail(element, u"the grids of all times must hold at most " + toStr(VoxelMediumData::MOST_VOXELS) +
                              u" voxels together");
        }
        count *= data.times.size();
    }
    const XmlReaderNode& transform = requireChild(element, u"worldToGrid");
    readAnimated(element, u"worldToGrid", data.worldToGrid);
    for (int i = 0; i <= data.worldToGrid.getSegmentCount(); ++i) {
        if (data.worldToGrid[i].determinant() == 0.f) {
            fail(transform, u"the transform has no inverse");
        }
    }
    if (!(data.jitter >= 0.f && data.jitter <= 1.f)) {
        fail(element, u"the jitter must lie from 0 to 1");
    }
    const bool indirect = element.getChild(u"indirectAbsorption") || element.getChild(u"indirectEmission") ||
                          element.getChild(u"indirectScattering");
    data.voxels.resize(count);
    if (indirect) {
        data.indirectVoxels.resize(count);
    }
    const auto readChannel = [&](const String& name, Stack<MediumSample>& voxels, Rgb MediumSample::*channel) {
        const XmlReaderNode& written = requireChild(element, name);
        const Stack<float> v = readFloats(written.getValue(), describePlace(written));
        if (v.size() != 3 * count) {
            fail(written, toStr(3 * count) + u" numbers expected, " + toStr(v.size()) + u" found");
        }
        for (std::int64_t i = 0; i < count; ++i) {
            const Rgb value(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
            if (!std::isfinite(value.r) || !std::isfinite(value.g) || !std::isfinite(value.b) ||
                std::min({value.r, value.g, value.b}) < 0.f) {
                fail(written, u"voxel " + toStr(i) + u" is not finite and at least 0");
            }
            voxels[i].*channel = value;
        }
    };
#define TAMRIX_READ(field, Field)                                                                                      \
    readChannel(u## #field, data.voxels, &MediumSample::field);                                                        \
    if (indirect) {                                                                                                    \
        readChannel(u"indirect" #Field, data.indirectVoxels, &MediumSample::field);                                    \
    }
    TAMRIX_VOXEL_MEDIUM_CHANNELS(TAMRIX_READ)
#undef TAMRIX_READ
    return data.createMedium();
}

} // namespace Tamrix::SceneFile
