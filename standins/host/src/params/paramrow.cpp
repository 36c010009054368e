#include <host/paramdesc.h>

namespace {

float shownPerStored(const ParamDimension dimension) {
    switch (dimension) {
    case ParamDimension::ANGLE:
        return RadToDeg(1.f);
    case ParamDimension::PERCENT:
        return 100.f;
    default:
        return 1.f;
    }
}

ParamDimension dimensionOf(const ParamType2 type) {
    switch (base_type(type)) {
    case TYPE_WORLD:
        return ParamDimension::WORLD;
    case TYPE_ANGLE:
        return ParamDimension::ANGLE;
    case TYPE_PCNT_FRAC:
        return ParamDimension::PERCENT;
    default:
        return ParamDimension::NONE;
    }
}

EditSpinnerType editTypeOf(const ParamDef& def) {
    if (base_type(def.type) == TYPE_TIMEVALUE) {
        return EDITTYPE_TIME;
    }
    if (storage_of(def.type) == ParamStorage::INTEGER) {
        return EDITTYPE_INT;
    }
    return def.dim == ParamDimension::WORLD ? EDITTYPE_UNIVERSE : EDITTYPE_FLOAT;
}

ParamDef::Limit limitOf(const double bound) {
    using Int = std::numeric_limits<int>;
    return {static_cast<int>(std::clamp<double>(bound, Int::min(), Int::max())), static_cast<float>(bound)};
}

template <class T>
ParamRow rowWithDefault(const ParamID id, MSTR name, const ParamType2 type, T PB2Value::*member, T initial) {
    PB2Value value;
    value.*member = std::move(initial);
    return ParamRow(id, std::move(name), type).defaultValue(std::move(value));
}

} // namespace

float ParamDef::ToShown(const float stored) const {
    return stored * shownPerStored(dim);
}

float ParamDef::ToStored(const float shown) const {
    return shown / shownPerStored(dim);
}

ParamRow::ParamRow(const ParamID id, MSTR name, const ParamType2 type) {
    def.ID = id;
    def.local_name = name;
    def.int_name = std::move(name);
    def.type = type;
    def.flags = is_tab(type) ? P_VARIABLE_SIZE : 0;
    def.dim = dimensionOf(type);
    def.ui.editType = editTypeOf(def);
}

ParamRow& ParamRow::flag(const DWORD mask) {
    def.flags |= mask;
    return *this;
}

ParamRow& ParamRow::table(const int initialCount) {
    def.type = static_cast<ParamType2>(def.type | TYPE_TAB);
    def.tab_size = initialCount;
    return flag(P_VARIABLE_SIZE);
}

ParamRow& ParamRow::defaultValue(PB2Value value) {
    def.def = std::move(value);
    return *this;
}

ParamRow& ParamRow::range(const double low, const double high) {
    def.has_range = true;
    def.range_low = limitOf(low);
    def.range_high = limitOf(high);
    return *this;
}

ParamRow& ParamRow::dimension(const ParamDimension shownAs) {
    def.dim = shownAs;
    return editType(editTypeOf(def));
}

ParamRow& ParamRow::localName(MSTR name) {
    def.local_name = std::move(name);
    return *this;
}

ParamRow& ParamRow::subObject(const int number) {
    def.subobj_no = number;
    return subAnim();
}

ParamRow& ParamRow::assetType(const MaxSDK::AssetManagement::AssetType type) {
    def.asset_type = type;
    return *this;
}

ParamRow& ParamRow::accessor(PBAccessor* listener) {
    def.accessor = listener;
    return *this;
}

ParamRow& ParamRow::validator(PBValidator* judge) {
    def.validator = judge;
    return *this;
}

ParamRow& ParamRow::control(const ControlType2 type, const MapID rollout, std::vector<int> ids) {
    def.ui.type = type;
    def.ui.rollout = rollout;
    def.ui.controlIds = std::move(ids);
    return *this;
}

ParamRow& ParamRow::controlIds(std::vector<int> ids) {
    def.ui.controlIds = std::move(ids);
    return *this;
}

ParamRow& ParamRow::spinner(const MapID rollout, const int editId, const int spinId) {
    return spinners(rollout, {editId, spinId});
}

ParamRow& ParamRow::spinners(const MapID rollout, std::vector<int> editAndSpinIds) {
    return control(TYPE_SPINNER, rollout, std::move(editAndSpinIds));
}

ParamRow& ParamRow::editType(const EditSpinnerType type) {
    def.ui.editType = type;
    return *this;
}

ParamRow& ParamRow::spinScale(const float step) {
    def.ui.spinScale = step;
    return *this;
}

ParamRow& ParamRow::nodeListBox(const MapID rollout, const int listId, const int addId, const int removeId) {
    return control(TYPE_NODELISTBOX, rollout, {listId, addId, removeId});
}

ParamRow& ParamRow::fileOpenButton(const MapID rollout, const int id, MSTR fileTypes) {
    def.ui.fileTypes = std::move(fileTypes);
    return control(TYPE_FILEOPENBUTTON, rollout, {id});
}

ParamRow& ParamRow::fileSaveButton(const MapID rollout, const int id, MSTR fileTypes) {
    def.ui.fileTypes = std::move(fileTypes);
    return control(TYPE_FILESAVEBUTTON, rollout, {id});
}

ParamRow& ParamRow::comboBox(const MapID rollout, const int id, std::vector<ComboItem> items) {
    def.ui.items = std::move(items);
    return control(TYPE_INT_COMBOBOX, rollout, {id});
}

ParamRow& ParamRow::radioButtons(const MapID rollout, const std::vector<RadioButtonItem>& buttons) {
    std::vector<int> ids;
    def.ui.items.clear();
    for (const RadioButtonItem& button : buttons) {
        ids.push_back(button.controlId);
        def.ui.items.push_back({button.text, button.value});
    }
    return control(TYPE_RADIO, rollout, std::move(ids));
}

ParamRow& ParamRow::caption(MSTR text) {
    def.ui.caption = std::move(text);
    return *this;
}

ParamRow& ParamRow::group(MSTR title) {
    def.ui.group = std::move(title);
    return *this;
}

ParamRow& ParamRow::tooltip(MSTR text) {
    def.ui.tooltip = std::move(text);
    return *this;
}

ParamRow& ParamRow::prompt(MSTR text) {
    def.ui.prompt = std::move(text);
    return *this;
}

ParamRow boolParam(const ParamID id, MSTR name, const bool initial) {
    return rowWithDefault(id, std::move(name), TYPE_BOOL, &PB2Value::i, int{initial});
}

ParamRow intParam(const ParamID id, MSTR name, const int initial) {
    return rowWithDefault(id, std::move(name), TYPE_INT, &PB2Value::i, initial);
}

ParamRow floatParam(const ParamID id, MSTR name, const float initial) {
    return rowWithDefault(id, std::move(name), TYPE_FLOAT, &PB2Value::f, initial);
}

ParamRow timeParam(const ParamID id, MSTR name, const TimeValue initial) {
    return rowWithDefault(id, std::move(name), TYPE_TIMEVALUE, &PB2Value::i, int{initial}).editType(EDITTYPE_TIME);
}

ParamRow worldParam(const ParamID id, MSTR name, const float initial) {
    return rowWithDefault(id, std::move(name), TYPE_WORLD, &PB2Value::f, initial);
}

ParamRow angleParam(const ParamID id, MSTR name, const float radians) {
    return rowWithDefault(id, std::move(name), TYPE_ANGLE, &PB2Value::f, radians);
}

ParamRow percentParam(const ParamID id, MSTR name, const float fraction) {
    return rowWithDefault(id, std::move(name), TYPE_PCNT_FRAC, &PB2Value::f, fraction);
}

ParamRow colorParam(const ParamID id, MSTR name, const Color initial) {
    return rowWithDefault<Point3>(id, std::move(name), TYPE_RGBA, &PB2Value::p, initial);
}

ParamRow alphaColorParam(const ParamID id, MSTR name, const AColor initial) {
    PB2Value value;
    value.p = Color(initial);
    value.alpha = initial.a;
    return ParamRow(id, std::move(name), TYPE_FRGBA).defaultValue(std::move(value));
}

ParamRow point3Param(const ParamID id, MSTR name, const Point3 initial) {
    return rowWithDefault(id, std::move(name), TYPE_POINT3, &PB2Value::p, initial);
}

ParamRow stringParam(const ParamID id, MSTR name, MSTR initial) {
    return rowWithDefault(id, std::move(name), TYPE_STRING, &PB2Value::s, std::move(initial));
}

ParamRow fileParam(const ParamID id, MSTR name, const MaxSDK::AssetManagement::AssetType type) {
    return ParamRow(id, std::move(name), TYPE_FILENAME).assetType(type);
}

ParamRow bitmapParam(const ParamID id, MSTR name) {
    return {id, std::move(name), TYPE_BITMAP};
}

ParamRow texmapParam(const ParamID id, MSTR name) {
    return {id, std::move(name), TYPE_TEXMAP};
}

ParamRow mtlParam(const ParamID id, MSTR name) {
    return {id, std::move(name), TYPE_MTL};
}

ParamRow nodeParam(const ParamID id, MSTR name) {
    return {id, std::move(name), TYPE_INODE};
}

ParamRow referenceParam(const ParamID id, MSTR name) {
    return {id, std::move(name), TYPE_REFTARG};
}

ParamRow obsoleteParam(const ParamID id, const ParamType2 type, MSTR name) {
    return ParamRow(id, std::move(name), type).obsolete();
}
