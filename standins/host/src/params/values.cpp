// Reading and writing the values of a block.

#include "standins/host/src/params/keyedvalues.h"
#include "standins/host/src/params/storage.h"

#include <host/bitmap.h>
#include <host/material.h>
#include <host/node.h>

using namespace HostStandin;
using MaxSDK::AssetManagement::AssetUser;
using MaxSDK::AssetManagement::IAssetManager;

namespace {

using enum ParamStorage;

bool isOneOf(const IParamBlock2& block, const ParamID id, const std::initializer_list<ParamStorage> kinds) {
    const int index = block.IDtoIndex(id);
    return index >= 0 && std::ranges::count(kinds, storage_of(block.GetDesc()->ParamDefs()[index].type)) > 0;
}

bool fits(ReferenceTarget& target, const ParamType2 type) {
    switch (base_type(type)) {
    case TYPE_MTL:
        return target.SuperClassID() == MATERIAL_CLASS_ID;
    case TYPE_TEXMAP:
        return target.SuperClassID() == TEXMAP_CLASS_ID;
    case TYPE_INODE:
        return target.SuperClassID() == BASENODE_CLASS_ID;
    default:
        return true;
    }
}

bool accepts(const ParamDef& def, PB2Value& value, ReferenceMaker* owner, const int tabIndex) {
    if (storage_of(def.type) == REFERENCE && (!value.r || !fits(*value.r, def.type))) {
        return !value.r;
    }
    return !def.validator || def.validator->Validate(value, owner, def.ID, tabIndex);
}

PB2Value numberValue(const int asInt, const float asFloat) {
    PB2Value value;
    value.i = asInt;
    value.f = asFloat;
    return value;
}

template <class T>
T valueOrZero(const IParamBlock2& block, const ParamID id, const TimeValue t, const int tabIndex) {
    T value{};
    Interval unused;
    block.GetValue(id, t, value, unused, tabIndex);
    return value;
}

template <class T>
T* targetOfClass(ReferenceTarget* target, const SClass_ID superClass) {
    return target && target->SuperClassID() == superClass ? static_cast<T*>(target) : nullptr;
}

} // namespace

BOOL IParamBlock2::SetValue(const ParamID id, const TimeValue t, PB2Value value, const int tabIndex) {
    const std::optional<ParamEntry> entry = values->find(id, tabIndex);
    if (!entry || !accepts(GetParamDef(id), value, values->owner, tabIndex)) {
        return FALSE;
    }
    if (Storage::AccessorReplay::isRunning()) {
        return TRUE;
    }

    const ParamType2 type = GetParameterType(id);
    if (storage_of(type) != REFERENCE) {
        value.i = base_type(type) == TYPE_BOOL ? value.i != 0 : value.i;
        value.r = nullptr;
        values->store(*entry, t, std::move(value));
    } else if (!values->reference(*entry, value.r)) {
        return FALSE;
    }
    values->callSet(*entry, t);
    values->announce(*entry);
    return TRUE;
}

BOOL IParamBlock2::SetValue(const ParamID id, const TimeValue t, const int value, const int tabIndex) {
    return isOneOf(*this, id, {INTEGER, FLOAT}) &&
           SetValue(id, t, numberValue(value, static_cast<float>(value)), tabIndex);
}

BOOL IParamBlock2::SetValue(const ParamID id, const TimeValue t, const float value, const int tabIndex) {
    return isOneOf(*this, id, {INTEGER, FLOAT}) && SetValue(id, t, numberValue(roundToInt(value), value), tabIndex);
}

BOOL IParamBlock2::SetValue(const ParamID id, const TimeValue t, const Point3& value, const int tabIndex) {
    return SetValue(id, t, AColor(value.x, value.y, value.z), tabIndex);
}

BOOL IParamBlock2::SetValue(const ParamID id, const TimeValue t, const Color& value, const int tabIndex) {
    return SetValue(id, t, AColor(value), tabIndex);
}

BOOL IParamBlock2::SetValue(const ParamID id, const TimeValue t, const AColor& value, const int tabIndex) {
    PB2Value color;
    color.p = Color(value);
    color.alpha = isOneOf(*this, id, {POINT4}) ? value.a : 1.f;
    return isOneOf(*this, id, {POINT3, POINT4}) && SetValue(id, t, std::move(color), tabIndex);
}

BOOL IParamBlock2::SetValue(const ParamID id, const TimeValue t, const MCHAR* value, const int tabIndex) {
    if (isOneOf(*this, id, {ASSET})) {
        return SetValue(id, t, IAssetManager::GetInstance()->GetAsset(value, GetParamDef(id).asset_type), tabIndex);
    }
    PB2Value text;
    text.s = value;
    return isOneOf(*this, id, {STRING}) && SetValue(id, t, std::move(text), tabIndex);
}

BOOL IParamBlock2::SetValue(const ParamID id, const TimeValue t, const AssetUser& value, const int tabIndex) {
    PB2Value file;
    file.asset = value;
    return isOneOf(*this, id, {ASSET}) && SetValue(id, t, std::move(file), tabIndex);
}

BOOL IParamBlock2::SetValue(const ParamID id, const TimeValue t, const PBBitmap* value, const int tabIndex) {
    PB2Value bitmap;
    bitmap.bm = value ? std::make_shared<PBBitmap>(*value) : nullptr;
    return isOneOf(*this, id, {BITMAP}) && SetValue(id, t, std::move(bitmap), tabIndex);
}

BOOL IParamBlock2::SetValue(const ParamID id, const TimeValue t, ReferenceTarget* value, const int tabIndex) {
    PB2Value target;
    target.r = value;
    return isOneOf(*this, id, {REFERENCE}) && SetValue(id, t, std::move(target), tabIndex);
}

BOOL IParamBlock2::GetValue(const ParamID id, const TimeValue t, PB2Value& value, Interval& valid,
                            const int tabIndex) const {
    const std::optional<ParamEntry> entry = values->find(id, tabIndex);
    if (!entry) {
        return FALSE;
    }
    value = values->evaluate(*entry, t, valid);
    if (PBAccessor* accessor = values->definition(entry->param).accessor; accessor && values->owner) {
        accessor->Get(value, values->owner, id, tabIndex, t, valid);
    }
    return TRUE;
}

BOOL IParamBlock2::GetValue(const ParamID id, const TimeValue t, int& value, Interval& valid,
                            const int tabIndex) const {
    PB2Value number;
    const bool found = isOneOf(*this, id, {INTEGER, FLOAT}) && GetValue(id, t, number, valid, tabIndex);
    if (found) {
        value = isOneOf(*this, id, {INTEGER}) ? number.i : roundToInt(number.f);
    }
    return found;
}

BOOL IParamBlock2::GetValue(const ParamID id, const TimeValue t, float& value, Interval& valid,
                            const int tabIndex) const {
    PB2Value number;
    const bool found = isOneOf(*this, id, {INTEGER, FLOAT}) && GetValue(id, t, number, valid, tabIndex);
    if (found) {
        value = isOneOf(*this, id, {FLOAT}) ? number.f : static_cast<float>(number.i);
    }
    return found;
}

BOOL IParamBlock2::GetValue(const ParamID id, const TimeValue t, AColor& value, Interval& valid,
                            const int tabIndex) const {
    PB2Value color;
    const bool found = isOneOf(*this, id, {POINT3, POINT4}) && GetValue(id, t, color, valid, tabIndex);
    if (found) {
        value = AColor(color.p, color.alpha);
    }
    return found;
}

BOOL IParamBlock2::GetValue(const ParamID id, const TimeValue t, Color& value, Interval& valid,
                            const int tabIndex) const {
    AColor color(value);
    const BOOL found = GetValue(id, t, color, valid, tabIndex);
    value = Color(color);
    return found;
}

BOOL IParamBlock2::GetValue(const ParamID id, const TimeValue t, Point3& value, Interval& valid,
                            const int tabIndex) const {
    Color color = value;
    const BOOL found = GetValue(id, t, color, valid, tabIndex);
    value = color;
    return found;
}

BOOL IParamBlock2::GetValue(const ParamID id, TimeValue, const MCHAR*& value, Interval&, const int tabIndex) const {
    const PB2Value* text = stored(id, tabIndex, STRING);
    const PB2Value* file = stored(id, tabIndex, ASSET);
    if (text || file) {
        value = text ? text->s : file->asset.GetFileName();
    }
    return text || file;
}

BOOL IParamBlock2::GetValue(const ParamID id, TimeValue, PBBitmap*& value, Interval&, const int tabIndex) const {
    const PB2Value* bitmap = stored(id, tabIndex, BITMAP);
    if (bitmap) {
        value = bitmap->bm.get();
    }
    return bitmap != nullptr;
}

const PB2Value* IParamBlock2::stored(const ParamID id, const int tabIndex, const ParamStorage kind) const {
    const std::optional<ParamEntry> entry = values->find(id, tabIndex);
    return entry && storage_of(values->definition(entry->param).type) == kind ? &values->value(*entry) : nullptr;
}

PB2Value& IParamBlock2::GetPB2Value(const ParamID id, const int tabIndex) {
    const std::optional<ParamEntry> entry = values->find(id, tabIndex);
    if (!entry) {
        throw MaxSDK::Util::OutOfRangeException();
    }
    return values->value(*entry);
}

int IParamBlock2::GetInt(const ParamID id, const TimeValue t, const int tabIndex) const {
    return valueOrZero<int>(*this, id, t, tabIndex);
}

float IParamBlock2::GetFloat(const ParamID id, const TimeValue t, const int tabIndex) const {
    return valueOrZero<float>(*this, id, t, tabIndex);
}

Point3 IParamBlock2::GetPoint3(const ParamID id, const TimeValue t, const int tabIndex) const {
    return valueOrZero<Point3>(*this, id, t, tabIndex);
}

Color IParamBlock2::GetColor(const ParamID id, const TimeValue t, const int tabIndex) const {
    return valueOrZero<Color>(*this, id, t, tabIndex);
}

AColor IParamBlock2::GetAColor(const ParamID id, const TimeValue t, const int tabIndex) const {
    return valueOrZero<AColor>(*this, id, t, tabIndex);
}

const MCHAR* IParamBlock2::GetStr(const ParamID id, const TimeValue t, const int tabIndex) const {
    const MCHAR* text = valueOrZero<const MCHAR*>(*this, id, t, tabIndex);
    return text ? text : u"";
}

AssetUser IParamBlock2::GetAssetUser(const ParamID id, TimeValue, const int tabIndex) const {
    const PB2Value* file = stored(id, tabIndex, ASSET);
    return file ? file->asset : AssetUser();
}

PBBitmap* IParamBlock2::GetBitmap(const ParamID id, const TimeValue t, const int tabIndex) const {
    return valueOrZero<PBBitmap*>(*this, id, t, tabIndex);
}

ReferenceTarget* IParamBlock2::GetReferenceTarget(const ParamID id, TimeValue, const int tabIndex) const {
    const PB2Value* held = stored(id, tabIndex, REFERENCE);
    return held ? held->r : nullptr;
}

INode* IParamBlock2::GetINode(const ParamID id, const TimeValue t, const int tabIndex) const {
    return targetOfClass<INode>(GetReferenceTarget(id, t, tabIndex), BASENODE_CLASS_ID);
}

Mtl* IParamBlock2::GetMtl(const ParamID id, const TimeValue t, const int tabIndex) const {
    return targetOfClass<Mtl>(GetReferenceTarget(id, t, tabIndex), MATERIAL_CLASS_ID);
}

Texmap* IParamBlock2::GetTexmap(const ParamID id, const TimeValue t, const int tabIndex) const {
    return targetOfClass<Texmap>(GetReferenceTarget(id, t, tabIndex), TEXMAP_CLASS_ID);
}
