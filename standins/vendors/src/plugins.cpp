// What a host calls to have the stand-ins of this library known, once it has loaded it by name.

#include <vendors/hairfur.h>
#include <vendors/hairobjects.h>
#include <vendors/instancers.h>
#include <vendors/phoenixfd.h>
#include <vendors/vraylight.h>
#include <vendors/vraymtl.h>

extern "C" VENDORS_API void InstallVendorPlugins() {
    Vendors::PhoenixFd::install();
    Vendors::HairObjects::install();
    Vendors::HairFur::install();
    Vendors::VRayMtl::install();
    Vendors::VRayLight::install();
    Vendors::Instancers::install();
}
