#pragma once

// What the material and map browser asks of classes and of the owner of a slot.

#include <host/animatable.h>
#include <host/api.h>
#include <host/types.h>

#include <vector>

class Bitmap;
class ClassDesc;
class MtlBase;

inline constexpr Interface_ID IMATERIAL_BROWSER_ENTRY_INFO_INTERFACE(0x5e19378b, 0x55535e13);
inline constexpr Interface_ID IMTLRENDER_COMPATIBILITY_MTLBASE(0x5537445b, 0x70a97e02);
inline constexpr Interface_ID ISUBMTLMAP_BROWSERFILTER_INTERFACE(0x17304fc3, 0x1ad25941);

/// Handed out by a class descriptor's GetInterface.
class HOST_API IMaterialBrowserEntryInfo : public BaseInterface {
public:
    Interface_ID GetID() override { return IMATERIAL_BROWSER_ENTRY_INFO_INTERFACE; }

    virtual const MCHAR* GetEntryName() const = 0;
    /// Groups and sub-groups, separated by backslashes.
    virtual const MCHAR* GetEntryCategory() const = 0;
    virtual bool HasEntryThumbnail() const = 0;
    virtual Bitmap* GetEntryThumbnail() const = 0;
};

/// A second base of class descriptors. Classes without it are offered with every renderer.
class HOST_API IMtlRender_Compatibility_MtlBase : public BaseInterface {
public:
    ~IMtlRender_Compatibility_MtlBase() override;
    Interface_ID GetID() override { return IMTLRENDER_COMPATIBILITY_MTLBASE; }

    /// Makes this the answer of Get_IMtlRender_Compatibility_MtlBase for `owner`.
    void Init(ClassDesc& owner);
    virtual bool IsCompatibleWithRenderer(ClassDesc& renderer) = 0;
};

HOST_API IMtlRender_Compatibility_MtlBase* Get_IMtlRender_Compatibility_MtlBase(ClassDesc& descriptor);

/// Handed out by a material or map that limits what the browser offers for its slots.
class HOST_API ISubMtlMap_BrowserFilter : public BaseInterface {
public:
    Interface_ID GetID() override { return ISUBMTLMAP_BROWSERFILTER_INTERFACE; }

    virtual bool Include(ClassDesc& candidate, int slot) = 0;
};

/// The public classes of MATERIAL_CLASS_ID or TEXMAP_CLASS_ID that suit the current renderer and, when it is given,
/// the slot of `owner`.
HOST_API std::vector<ClassDesc*> GetBrowsableClasses(SClass_ID superClass, MtlBase* owner = nullptr, int slot = 0);
