#include "standins/host/src/core/lasting.h"

#include <host/classdesc.h>
#include <host/interface.h>
#include <host/publishing.h>

namespace {

struct CoreInterfaces {
    std::vector<FPInterface*> inOrder;
};

std::vector<FPInterface*>& coreInterfaces() {
    return HostStandin::lasting<CoreInterfaces>().inOrder;
}

/// Empties the value and gives it the type.
FPValue& retyped(FPValue& value, const ParamType2 type) {
    value = {};
    value.type = type;
    return value;
}

template <class Number>
void loadNumber(FPValue& value, const ParamType2 type, const Number number) {
    switch (retyped(value, type).type) {
    case TYPE_BOOL:
        value.i = number != 0;
        break;
    case TYPE_INT:
    case TYPE_TIMEVALUE:
        value.i = static_cast<int>(number);
        break;
    case TYPE_INT64:
        value.i64 = static_cast<LONGLONG>(number);
        break;
    case TYPE_DOUBLE:
        value.dbl = static_cast<double>(number);
        break;
    default:
        value.f = static_cast<float>(number);
    }
}

} // namespace

void FPValue::loadInteger(const ParamType2 valueType, const LONGLONG value) {
    loadNumber(*this, valueType, value);
}

void FPValue::loadReal(const ParamType2 valueType, const double value) {
    loadNumber(*this, valueType, value);
}

void FPValue::Load(const ParamType2 valueType, const Point2& value) {
    Load(valueType, Point3(value.x, value.y, 0.f));
}

void FPValue::Load(const ParamType2 valueType, const Point3& value) {
    retyped(*this, valueType).p = Point3(value);
}

void FPValue::Load(const ParamType2 valueType, const Color& value) {
    Load(valueType, Point3(value.r, value.g, value.b));
}

void FPValue::Load(const ParamType2 valueType, const MCHAR* value) {
    retyped(*this, valueType).s = value;
}

void FPValue::Load(const ParamType2 valueType, const Interval& value) {
    retyped(*this, valueType).intvl = Interval(value);
}

void FPValue::Load(const ParamType2 valueType, INode* value) {
    retyped(*this, valueType).n = value;
}

void FPValue::Load(const ParamType2 valueType, ReferenceTarget* value) {
    retyped(*this, valueType).r = value;
}

void FPValue::Load(const ParamType2 valueType, Tab<INode*> value) {
    retyped(*this, valueType).n_tab = std::move(value);
}

void FPValue::Load(const ParamType2 valueType, Value* value) {
    retyped(*this, valueType).v = value;
}

void FPValue::Load(const ParamType2 valueType, int* value) {
    retyped(*this, valueType).iptr = value;
}

FPStatus FPInterface::Invoke(const FunctionID id, const TimeValue t, FPValue& result, FPParams* params) {
    result = {};
    return _dispatch_fn(id, t, result, params);
}

FPStatus FPInterface::Invoke(const FunctionID id, FPValue& result, FPParams* params) {
    return Invoke(id, GetCOREInterface()->GetTime(), result, params);
}

FunctionID FPInterface::FindFn(const MCHAR* name) {
    for (const FPFunctionDef& function : GetDesc()->functions) {
        if (function.internal_name.EqualsNoCase(name)) {
            return function.ID;
        }
    }
    return FP_NO_FUNCTION;
}

Interface_ID FPInterface::GetID() {
    return GetDesc()->ID;
}

BaseInterface* FPInterface::GetInterface(const Interface_ID id) {
    return id == FPINTERFACE_ID ? this : BaseInterface::GetInterface(id);
}

FPInterfaceDesc::FPInterfaceDesc(const Interface_ID id, MSTR name, MSTR description, ClassDesc* owner,
                                 const USHORT flags, std::vector<FPFunctionDef> functions)
    : ID(id),
      internal_name(std::move(name)),
      description(std::move(description)),
      cd(owner),
      flags(flags),
      functions(std::move(functions)) {
    if (cd) {
        cd->AddInterface(this);
    }
    if (flags & FP_CORE) {
        coreInterfaces().push_back(this);
    }
}

FPInterfaceDesc::~FPInterfaceDesc() {
    if (cd) {
        cd->RemoveInterface(this);
    }
    std::erase(coreInterfaces(), this);
}

const FPFunctionDef* FPInterfaceDesc::GetFnDef(const FunctionID id) const {
    const auto found = std::ranges::find(functions, id, &FPFunctionDef::ID);
    return found == functions.end() ? nullptr : &*found;
}

FPInterface* GetInterface(const SClass_ID superClassId, const Class_ID classId, const Interface_ID id) {
    ClassDesc* desc = ClassDirectory::GetInstance().FindClass(superClassId, classId);
    return desc ? dynamic_cast<FPInterface*>(desc->GetInterface(id)) : nullptr;
}

FPInterface* GetCOREInterface(const Interface_ID id) {
    const auto found = std::ranges::find(coreInterfaces(), id, &FPInterface::GetID);
    return found == coreInterfaces().end() ? nullptr : *found;
}

int NumCOREInterfaces() {
    return static_cast<int>(coreInterfaces().size());
}

FPInterface* GetCOREInterfaceAt(const int i) {
    return coreInterfaces().at(i);
}
