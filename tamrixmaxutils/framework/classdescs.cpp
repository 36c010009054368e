#include "tamrixmaxutils/framework/classdescs.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmaxshared/contract/renderer.h"

#include <algorithm>
#include <string_view>

namespace Tamrix {

namespace {

/// The order in which the host is offered the classes, whatever the order of linking. A class that is not named here
/// follows these, sorted by its name.
constexpr std::u16string_view CLASS_ORDER[] = {
    u"TamrixAO",
    u"TamrixBitmap",
    u"TamrixBumpConverter",
    u"TamrixCam",
    u"TamrixCameraMod",
    u"TamrixColorCorrect",
    u"Tamrix Improved Picker",
    u"TamrixColor",
    u"TamrixData",
    u"TamrixDisplacementMod",
    u"TamrixDistance",
    u"TFractal",
    u"TamrixFractal2D",
    u"TamrixFrontBack",
    u"TamrixHairMod",
    u"TamrixHairMtl",
    u"TamrixLayeredMtl",
    u"TamrixLight",
    u"TamrixLightMtl",
    u"TamrixMaterialLibrary",
    u"TamrixMix",
    u"TamrixMtl",
    u"TamrixMultiMap",
    u"TamrixNormal",
    u"TamrixPortalMtl",
    u"TProxy",
    u"TamrixRaySwitchMtl",
    u"TamrixRaySwitch",
    u"TamrixRoundEdges",
    u"TScatter",
    u"TamrixShadowCatcherMtl",
    u"TamrixShadows",
    u"TamrixSkinMtl",
    u"TamrixSky",
    u"TamrixSun",
    u"TamrixTonemapControl",
    u"TamrixTriplanar",
    u"TamrixUserProperty",
    u"TamrixUvwRandomizer",
    u"TVolumeGrid",
    u"TamrixVolumeMtl",
    u"TVrWarp",
    u"TamrixWire",
};

auto sortKey(ClassDescBase* const desc) {
    const std::u16string_view name = desc->ClassName();
    return std::pair(std::ranges::find(CLASS_ORDER, name), name);
}

Stack<ClassDescBase*>& registry() {
    static Stack<ClassDescBase*> descs;
    return descs;
}

} // namespace

ClassDescBase::ClassDescBase(const Class_ID classId, const SClass_ID superClassId, String className, String category)
    : category(std::move(category)), className(std::move(className)), superClassId(superClassId), classId(classId) {
    Init(*this);
}

HINSTANCE ClassDescBase::HInstance() {
    static const HINSTANCE module = WinApi::getMyModuleHandle();
    return module;
}

BaseInterface* ClassDescBase::GetInterface(const Interface_ID id) {
    const bool isBrowsable = superClassId == MATERIAL_CLASS_ID || superClassId == TEXMAP_CLASS_ID;
    if (isBrowsable && id == IMATERIAL_BROWSER_ENTRY_INFO_INTERFACE) {
        return static_cast<IMaterialBrowserEntryInfo*>(this);
    }
    return ClassDesc2::GetInterface(id);
}

const MCHAR* ClassDescBase::GetEntryCategory() const {
    return superClassId == MATERIAL_CLASS_ID ? u"Materials\\Tamrix" : u"Maps\\Tamrix";
}

Bitmap* ClassDescBase::GetEntryThumbnail() const {
    TAMRIX_STOP();
}

bool ClassDescBase::IsCompatibleWithRenderer(ClassDesc& renderer) {
    return renderer.ClassID() == TAMRIX_RENDERER_CLASS_ID;
}

const Stack<ClassDescBase*>& getClassDescs() {
    return registry();
}

ClassRegistration::ClassRegistration(ClassDescBase& desc, const Audience audience) : desc(desc) {
    Stack<ClassDescBase*>& descs = registry();
    if (audience == Audience::EVERYONE || Utils::isDevelopmentEnviro()) {
        const auto place = std::ranges::upper_bound(descs, sortKey(&desc), {}, sortKey);
        descs.insert(static_cast<int>(place - descs.begin()), &desc);
    }
}

ClassRegistration::~ClassRegistration() {
    registry().remove(&desc);
}

} // namespace Tamrix
