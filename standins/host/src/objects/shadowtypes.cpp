#include <host/interface.h>
#include <host/shadow.h>
#include <host/subsystem.h>

namespace HostStandin {
namespace {

template <const Class_ID& ID>
class OwnShadowType final : public ShadowType {
public:
    Class_ID ClassID() override { return ID; }
    ShadowGenerator* CreateShadowGenerator(LightObject*, ObjLightDesc*, ULONG) override { return nullptr; }
};

using ShadowMap = OwnShadowType<STD_SHADOW_MAP_CLASS_ID>;
using RayTracedShadow = OwnShadowType<STD_RAYTRACE_SHADOW_CLASS_ID>;

BuiltInClass<ShadowMap> shadowMapClass(SHADOW_TYPE_CLASS_ID, STD_SHADOW_MAP_CLASS_ID, u"shadowMap");
BuiltInClass<RayTracedShadow> rayTracedClass(SHADOW_TYPE_CLASS_ID, STD_RAYTRACE_SHADOW_CLASS_ID, u"raytraceShadow");

class GlobalShadows final : public Subsystem {
public:
    GlobalShadows() : Subsystem(u"GlobalShadows", Stage::SCENE) {}

    void newScene() override { holder = std::make_unique<SingleRefMaker>(new ShadowMap); }
    void clearScene() override { holder.reset(); }
    ReferenceMaker* sceneData() override { return holder.get(); }

    std::unique_ptr<SingleRefMaker> holder;
};

GlobalShadows globalShadows;

} // namespace
} // namespace HostStandin

ShadowType* Interface::GetGlobalShadowGenerator() {
    return dynamic_cast<ShadowType*>(HostStandin::globalShadows.holder->GetRef());
}

void Interface::SetGlobalShadowGenerator(ShadowType* type) {
    HostStandin::globalShadows.holder->SetRef(type);
}
