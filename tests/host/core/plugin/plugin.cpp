// The smallest plug-in that has a class, a parameter and a published function.

#include <host/interface.h>
#include <host/log.h>
#include <host/paramblock.h>
#include <host/plugins.h>
#include <host/publishing.h>

namespace {

constexpr Class_ID LAMP_CLASS_ID(0x7E57, 0x1A3B);

class LampClass final : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override;
    const MCHAR* ClassName() override { return u"Test Lamp"; }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    Class_ID ClassID() override { return LAMP_CLASS_ID; }
    const MCHAR* Category() override { return u"Tests"; }
} lampClass;

const ParamRow LAMP_PARAMS[] = {floatParam(7, u"watts", 60.f).animatable()};
ParamBlockDesc2 lampBlock({.name = u"LampPb", .classDesc = &lampClass}, LAMP_PARAMS);

class Lamp final : public ReferenceTarget {
public:
    Lamp() { lampClass.MakeAutoParamBlocks(this); }

    Class_ID ClassID() override { return LAMP_CLASS_ID; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return block; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, const RefTargetHandle target) override { block = static_cast<IParamBlock2*>(target); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

private:
    IParamBlock2* block = nullptr;
};

void* LampClass::Create(BOOL) {
    return new Lamp;
}

class LampFunctions final : public FPStaticInterface {
public:
    LampFunctions()
        : FPStaticInterface(Interface_ID(0x7E57, 0xF9), u"LampFp", u"Lamps", &lampClass, 0,
                            {{TO_LUMENS, u"toLumens", u"Converts", TYPE_DOUBLE, {{u"watts", TYPE_FLOAT}}}}) {}

    FPStatus _dispatch_fn(const FunctionID id, TimeValue, FPValue& result, FPParams* params) override {
        if (id != TO_LUMENS) {
            return FPS_NO_SUCH_FUNCTION;
        }
        result.Load(TYPE_DOUBLE, params->params[0].f * 15);
        return FPS_OK;
    }

private:
    static constexpr FunctionID TO_LUMENS = 100;
} lampFunctions;

int logged(const MCHAR* text) {
    GetCOREInterface()->Log()->LogEntry(SYSLOG_INFO, NO_DIALOG, nullptr, text);
    return TRUE;
}

} // namespace

#pragma GCC visibility push(default)
extern "C" {

const MCHAR* LibDescription() {
    return u"Lamps for tests";
}
int LibNumberClasses() {
    return 1;
}
ClassDesc* LibClassDesc(int) {
    return &lampClass;
}
ULONG LibVersion() {
    return Get3DSMAXVersion();
}
int LibInitialize() {
    return logged(u"lamps on");
}
int LibShutdown() {
    return logged(u"lamps off");
}
ULONG CanAutoDefer() {
    return FALSE;
}
}
#pragma GCC visibility pop
