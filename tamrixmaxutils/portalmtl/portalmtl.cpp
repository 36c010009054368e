#include "tamrixmaxshared/contract/portalmtl.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/mtlcommon/materialtemplate.h"

namespace Tamrix {

namespace {

class PortalMtl;
using PortalMtlTraits = MaterialTraits<PortalMtl>;

/// An opening through which the environment lights an interior. The renderer needs nothing but its class.
class PortalMtl final : public MaterialTemplate<PortalMtlTraits> {
public:
    using MaterialTemplate::MaterialTemplate;

    float GetXParency(int = 0, BOOL = FALSE) override { return 0.5f; }
    Color GetSelfIllumColor(int = 0, BOOL = FALSE) override { return {0.5f, 0.5f, 0.5f}; }
};

constexpr DWORD PORTAL_MTL_BLOCK_VERSION = 1983712;
constexpr int IDD_PORTAL_MTL = 6450;
constexpr int IDC_PORTAL_NOTE = 6451;
constexpr int IDC_PORTAL_RESTRICTION = 6452;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_PORTAL_MTL, {
    group(u"Environment portal material", {
        paragraph(IDC_PORTAL_NOTE,
                  u"NOTE: Portal materials work differently in Tamrix than in other renderers. You don't have to "
                  u"cover all openings, and they work with scenes that have both interior and exterior visible.", 4),
        paragraph(IDC_PORTAL_RESTRICTION,
                  u"The only restriction is that you should never have 2 portal polygons immediately behind each other "
                  u"(e.g. you should always apply the material only to single planes, not boxes)", 4),
    }),
});
// clang-format on

RegisteredClassDesc<PortalMtl> portalMtlClass(PORTAL_MTL_CLASS_ID, MATERIAL_CLASS_ID, u"TamrixPortalMtl");

ParamBlockDesc2 portalMtlBlock({.name = u"TamrixPortalMtlPb",
                                .localName = u"Portal mtl paramblock",
                                .classDesc = &portalMtlClass,
                                .version = PORTAL_MTL_BLOCK_VERSION,
                                .rollouts = {{0, IDD_PORTAL_MTL, u"Tamrix Portal Material", Utils::emptyDlgProc()}}});

} // namespace

} // namespace Tamrix
