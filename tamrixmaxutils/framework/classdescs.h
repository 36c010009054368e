#pragma once

// How a class becomes known to the host: one static descriptor, beside the class's parameter table.
//
//     RegisteredClassDesc<WireTex> wireClass(WIRE_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixWire", TEXMAP_CAT_3D);
//     ParamBlockDesc2 wireBlock({.name = u"TamrixWirePb", .classDesc = &wireClass}, WIRE_PARAMS);

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixmaxshared/maxnoncopyable.h"

#include <host/classdesc.h>
#include <host/materialbrowser.h>

namespace Tamrix {

/// The category of everything that has no standard one.
inline constexpr const MCHAR* TAMRIX_CATEGORY = u"Tamrix";

/// Describes one class to the host and to its material browser.
class ClassDescBase : public ClassDesc2,
                      public IMaterialBrowserEntryInfo,
                      public IMtlRender_Compatibility_MtlBase,
                      public MaxNoncopyable {
public:
    ClassDescBase(Class_ID classId, SClass_ID superClassId, String className, String category);

    int IsPublic() override { return TRUE; }
    const MCHAR* ClassName() override { return className.cStr(); }
    const MCHAR* InternalName() override { return ClassName(); }
    SClass_ID SuperClassID() override { return superClassId; }
    Class_ID ClassID() override { return classId; }
    const MCHAR* Category() override { return category.cStr(); }
    HINSTANCE HInstance() override;
    using ClassDesc2::GetInterface;
    BaseInterface* GetInterface(Interface_ID id) override;

    const MCHAR* GetEntryName() const override { return className.cStr(); }
    const MCHAR* GetEntryCategory() const override;
    bool HasEntryThumbnail() const override { return false; }
    Bitmap* GetEntryThumbnail() const override;

    bool IsCompatibleWithRenderer(ClassDesc& renderer) override;

private:
    const String category;
    const String className;
    const SClass_ID superClassId;
    const Class_ID classId;
};

/// The classes that the plug-in offers, in the order in which it offers them.
const Stack<ClassDescBase*>& getClassDescs();

enum class Audience { EVERYONE, DEVELOPERS };

/// Keeps a descriptor in the registry for as long as it lives.
class ClassRegistration {
public:
    ClassRegistration(ClassDescBase& desc, Audience audience);
    ClassRegistration(const ClassRegistration&) = delete;
    ~ClassRegistration();

private:
    ClassDescBase& desc;
};

/// The descriptor of T, whose first base is the host's and whose constructor takes the descriptor.
template <class T>
class RegisteredClassDesc final : public ClassDescBase {
public:
    RegisteredClassDesc(const Class_ID classId, const SClass_ID superClassId, String className,
                        String category = TAMRIX_CATEGORY, const Audience audience = Audience::EVERYONE)
        : ClassDescBase(classId, superClassId, std::move(className), std::move(category)),
          registration(*this, audience) {}

    void* Create(BOOL /*loading*/ = FALSE) override { return new T(this); }

private:
    const ClassRegistration registration;
};

} // namespace Tamrix
