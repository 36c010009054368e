#include <vendors/plugins.h>

#include <vendors/hairfur.h>
#include <vendors/hairobjects.h>
#include <vendors/instancers.h>
#include <vendors/phoenixfd.h>
#include <vendors/vraylight.h>
#include <vendors/vraymtl.h>

void InstallVendorPlugins() {
    Vendors::PhoenixFd::install();
    Vendors::HairObjects::install();
    Vendors::HairFur::install();
    Vendors::VRayMtl::install();
    Vendors::VRayLight::install();
    Vendors::Instancers::install();
}
