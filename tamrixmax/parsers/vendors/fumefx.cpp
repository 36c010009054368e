// FumeFX's simulations, shown as media that FumeFX's own library reads and shades.

#include "tamrixlib/thread/locks.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/media/fumefxmedium.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmaxshared/walks.h"
#include "tamrixmaxshared/wrappers.h"

#include <engine/scene.h>
#include <host/animation.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <vendors/fumefx.h>

#include <algorithm>
#include <iterator>

namespace Tamrix {
namespace {

namespace Fume = Vendors::FumeFx;

constexpr int ERROR_CODE = 60;
constexpr int OLD_VERSION_CODE = 61;
constexpr int SHADER_CODE = 62;
constexpr int SPACE_WARPS_CODE = 63;
constexpr int MOTION_BLUR_CODE = 64;
constexpr int ILLUMINATION_MAP_CODE = 65;

const char16_t* const RECENT_FUNCTION = u"GetshdParams_Standard";
const char16_t* const STANDARD_SHADER = u"Standard";
/// By the cache type parameter, clamped to their range.
const char16_t* const CACHE_TYPE_NAMES[] = {u"default", u"wavelet", u"retimer"};

/// Whether the installed FumeFX is recent enough, once known for the process.
enum class VersionState { UNKNOWN = 0, SUPPORTED = 1, UNSUPPORTED = 2 };

struct VersionCheck {
    SimpleLock lock;
    VersionState state = VersionState::UNKNOWN;
};

VersionCheck& versionCheck() {
    static VersionCheck check;
    return check;
}

Fume::IFumeFXFP* getFumeFxInterface(::Object& object) {
    return dynamic_cast<Fume::IFumeFXFP*>(object.GetInterface(Fume::FUMEFX_INTERFACE));
}

} // namespace

bool isFumeFxSupported(ParseContext& context) {
    VersionCheck& check = versionCheck();
    SimpleLock::Guard guard(check.lock);
    if (check.state != VersionState::UNKNOWN) {
        return check.state == VersionState::SUPPORTED;
    }
    const TimeValue t = context.getRenderParams().time;
    Utils::forEachNode(
        GetCOREInterface()->GetRootNode(),
        [&](INode* const node) {
            SimpleLock::Guard hostGuard(context.getMaxLock());
            ::Object* const object = Utils::unwrapScriptedLight(node->EvalWorldState(t).obj);
            hostGuard.release();
            if (!object || object->ClassID() != Fume::FUMEFX_CLASS_ID) {
                return true;
            }
            Fume::IFumeFXFP* const fume = getFumeFxInterface(*object);
            // An object that does not answer the interface tells nothing of the version: the next one may.
            if (!fume) {
                return true;
            }
            check.state =
                fume->FindFn(RECENT_FUNCTION) != FP_NO_FUNCTION ? VersionState::SUPPORTED : VersionState::UNSUPPORTED;
            return false;
        },
        Utils::NodeWalk::XREF_SCENES);
    return check.state == VersionState::SUPPORTED;
}

void processFumeFx(ParseContext& context, const NodeRecord& record, ::Object& object) {
    if (!isFumeFxSupported(context)) {
        reportParserNodeWarning(record,
                                u"The installed version of FumeFX is not fully supported. The minimum supported "
                                u"version of FumeFX is 5.0.",
                                OLD_VERSION_CODE);
        return;
    }
    const TimeValue t = context.getRenderParams().time;
    Fume::IFumeFXFP* const fume = getFumeFxInterface(object);
    if (!fume) {
        // FumeFX itself makes no such object: without the interface there is nothing to read.
        reportParserNodeError(record, u"Unexpected error while parsing FumeFX node: FumeFX interface is missing.",
                              ERROR_CODE);
        return;
    }
    IParamBlock2* const output = object.GetParamBlock(Fume::OUTPUT_BLOCK);
    if (!output) {
        reportParserNodeError(record, u"Unexpected error while parsing FumeFx node: Param block #3 is missing.",
                              ERROR_CODE);
        return;
    }

    const int cacheType =
        std::clamp(output->GetInt(Fume::Param::CACHE_TYPE, t), 0, int(std::size(CACHE_TYPE_NAMES)) - 1);
    FPValue path;
    FPParams pathParams{FPValue(TYPE_STRING, CACHE_TYPE_NAMES[cacheType])};
    fume->Invoke(Fume::GET_CACHE_PATH, t, path, &pathParams);
    if (path.type != TYPE_STRING || !path.s || !*path.s) {
        reportParserNodeError(record, u"Unexpected error while parsing FumeFX node: Cache path is missing.",
                              ERROR_CODE);
        return;
    }

    FPValue shaderValue;
    fume->Invoke(Fume::GET_SHADER, t, shaderValue);
    ReferenceTarget* const shader = shaderValue.r;
    if (!shader) {
        reportParserNodeError(record, u"Unexpected error while parsing FumeFX node: Shader is missing.", ERROR_CODE);
        return;
    }
    MSTR shaderName;
    shader->GetClassName(shaderName);
    if (String(shaderName.data()) != STANDARD_SHADER) {
        reportParserNodeError(
            record, u"Tamrix Renderer currently only supports rendering FumeFX nodes with the Standard shader.",
            SHADER_CODE);
        return;
    }

    Stack<Texmap*> texmaps;
    for (int i = 0; i < shader->NumRefs(); ++i) {
        if (auto* const texmap = dynamic_cast<Texmap*>(shader->GetReference(i))) {
            texmaps.push(texmap);
        }
    }

    const SharedPtr<FumeFxMedium::ShaderRecord> parameters = makeShaderRecord();
    FPValue ignored;
    FPParams recordParams{FPValue(TYPE_INT_BP, reinterpret_cast<int*>(parameters.get()))};
    fume->Invoke(Fume::GET_STANDARD_SHADER_PARAMS, t, ignored, &recordParams);

    FPValue spaceWarps;
    fume->Invoke(Fume::GET_SPACE_WARP_COUNT, t, spaceWarps);
    if (spaceWarps.i > 0) {
        reportParserNodeWarning(record, u"Tamrix Renderer currently does not support FumeFX with Space Warps.",
                                SPACE_WARPS_CODE);
    }
    if (parameters->motionBlur > 0.f) {
        reportParserNodeWarning(record, u"Tamrix Renderer currently ignores Motion blur settings of FumeFX nodes.",
                                MOTION_BLUR_CODE);
    }
    if (parameters->illuminationMap != 0) {
        reportParserNodeWarning(record, u"Tamrix Renderer currently ignores illumination map settings of FumeFX nodes.",
                                ILLUMINATION_MAP_CODE);
    }

    const int frame = t / GetTicksPerFrame();
    SharedPtr<FumeFxMedium> medium;
    try {
        medium = makeShared<FumeFxMedium>(Io::Path(String(path.s)), frame, record.transform, parameters,
                                          std::move(texmaps), context.getRenderParams());
    } catch (const FumeFxException& failure) {
        reportParserNodeError(record, failure.getMessage(), ERROR_CODE);
        return;
    }

    IGeometryGroup& group = context.getScene().getGeometryGroup(record.index);
    const Pos minimum = medium->getBoxMinimum();
    const Pos maximum = medium->getBoxMaximum();
    addMediumInstance(group, record, u"FumeFxMedium", std::move(medium), t, minimum, maximum);
    context.registerNodeDependency(record.node, &group);
}

} // namespace Tamrix
