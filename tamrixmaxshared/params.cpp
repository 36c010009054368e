#include "tamrixmaxshared/params.h"

#include "tamrixmaxshared/conversions.h"

namespace Tamrix::Utils {

IParamBlock2* getParamBlockByIndex(Animatable* object, const int index) {
    return object && index >= 0 && index < object->NumParamBlocks() ? object->GetParamBlock(index) : nullptr;
}

Rgb getParamPoint3(ReferenceTarget* object, const ParamID id, const TimeValue t) {
    Point3 value;
    Interval valid = FOREVER;
    for (int i = 0; object && i < object->NumParamBlocks(); ++i) {
        const IParamBlock2* block = object->GetParamBlock(i);
        if (block && block->GetValue(id, t, value, valid)) {
            break;
        }
    }
    return toRgb(value).withAlpha(1.f);
}

String getParamString(const IParamBlock2* block, const ParamID id, const TimeValue t, Interval* valid,
                      const int tabIndex) {
    const MCHAR* text = nullptr;
    Interval ignored = FOREVER;
    block->GetValue(id, t, text, valid ? *valid : ignored, tabIndex);
    return text;
}

} // namespace Tamrix::Utils
