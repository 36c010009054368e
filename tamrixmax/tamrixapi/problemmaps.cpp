#include "tamrixmax/tamrixapi/problemmaps.h"

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/parsers/materialfactory/foreignmtls.h"
#include "tamrixmax/tamrixapi/hostmaps.h"
#include "tamrixmaxshared/contract/normaltex.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/gamma.h"
#include "tamrixmaxshared/params.h"
#include "tamrixmaxshared/walks.h"

#include <host/material.h>

namespace Tamrix {
namespace {

enum class Severity {
    WARNING,
    NODE_WARNING,
    NODE_ERROR,
};

/// The renders in which a problem is worth a report.
struct Occasion {
    bool onlyInteractive = false;
    bool alsoInPreviews = false;
};

struct Problem {
    Class_ID classId;
    /// Null when every map of the class has the problem.
    bool (*applies)(Texmap* map, TimeValue t) = nullptr;
    Cloning cloning = Cloning::ALWAYS;
    Occasion occasion = {};
    Severity severity;
    int code;
    const char16_t* text;
};

template <ParamID MODE, int VALUE>
bool isInMode(Texmap* map, const TimeValue t) {
    const IParamBlock2* block = Utils::getParamBlockByIndex(map, 0);
    return block && block->GetInt(MODE, t) == VALUE;
}

constexpr Class_ID SUBSTANCE(0xa661c7ff, 0x68ab72cd);
constexpr Class_ID VRAY_HDRI(0x6769144b, 0x02c1017d);
constexpr Class_ID MULTI_TEXTURE(0x55c6d763, 0xc637bb2e);
constexpr ParamID MULTI_TEXTURE_MODE = 10;
constexpr int BERCON_TILE = 2;
constexpr Class_ID PARTICLE_MBLUR(0x8a746be5, 0x81163ef6);

constexpr Problem wrongGammaBelow(const Class_ID normalMapClass) {
    return {.classId = normalMapClass,
            .applies = Utils::checkNormalMapGamma,
            .severity = Severity::NODE_WARNING,
            .code = 22,
            .text = u"A normal map appears to be using input image with incorrect gamma. This can cause shading "
                    u"artifacts."};
}

constexpr Problem PROBLEMS[] = {
    {.classId = SUBSTANCE,
     .cloning = Cloning::NOT_AT_ALL,
     .occasion = {.onlyInteractive = true},
     .severity = Severity::NODE_WARNING,
     .code = 23,
     .text = u"'Substance' map is known to cause crashes when used with interactive rendering."},
    {.classId = VRAY_HDRI,
     .occasion = {.onlyInteractive = true, .alsoInPreviews = true},
     .severity = Severity::WARNING,
     .code = 41,
     .text = u"VRayHDRI map is known to cause crashes when used with interactive rendering. We recommend using "
             u"TamrixBitmap instead."},
    {.classId = MULTI_TEXTURE,
     .applies = isInMode<MULTI_TEXTURE_MODE, BERCON_TILE>,
     .cloning = Cloning::ONLY_INTERACTIVE,
     .occasion = {.onlyInteractive = true},
     .severity = Severity::NODE_WARNING,
     .code = 24,
     .text = u"'MultiTexture' map in 'BerconTile' mode is not working with interactive rendering."},
    wrongGammaBelow(NORMAL_TEX_CLASS_ID),
    wrongGammaBelow(HostMap::NormalBump::CLASS_ID),
    {.classId = PARTICLE_MBLUR,
     .severity = Severity::NODE_ERROR,
     .code = 28,
     .text = u"'Particle MBlur' map is not supported by Tamrix. Use true motion blur instead as it does not usually "
             u"incur a speed penalty."},
    {.classId = HostMap::Falloff::CLASS_ID,
     .applies = isInMode<HostMap::Falloff::TYPE, int(HostMap::Falloff::Type::SHADOW_LIGHT)>,
     .severity = Severity::NODE_ERROR,
     .code = 31,
     .text = u"'Shadow / Light' mode of Falloff map is not supported by Tamrix."},
    {.classId = MISSING_PLUGIN_CLASS_ID,
     .occasion = {.alsoInPreviews = true},
     .severity = Severity::NODE_ERROR,
     .code = 55,
     .text = u"Texture map plugin is missing"},
};

const Problem* findProblem(Texmap& map, const TimeValue t) {
    for (const Problem& problem : PROBLEMS) {
        if (problem.classId == map.ClassID() && (!problem.applies || problem.applies(&map, t))) {
            return &problem;
        }
    }
    return nullptr;
}

bool isOccasion(const Occasion& occasion, const RenderParams& params) {
    return (params.interactive || !occasion.onlyInteractive) && (!params.inMtlEdit || occasion.alsoInPreviews);
}

void report(const Problem& problem, const Texmap& map, INode* owner) {
    const String text = String(problem.text) + u"\nOffending map: " + fromMstr(map.GetName());
    if (problem.severity == Severity::WARNING) {
        reportWarning(problem.code, text);
    } else {
        const auto reportOnNode = problem.severity == Severity::NODE_ERROR ? reportNodeError : reportNodeWarning;
        reportOnNode(owner, problem.code, text, u"Select object");
    }
}

} // namespace

Cloning checkProblemMaps(Texmap* root, INode* owner, const RenderParams& params) {
    Cloning cloning = Cloning::ALWAYS;
    Utils::forEachTexmap(root, [&](Texmap* map) {
        if (const Problem* problem = findProblem(*map, params.time)) {
            cloning = std::max(cloning, problem->cloning);
            if (isOccasion(problem->occasion, params)) {
                report(*problem, *map, owner);
            }
        }
        return true;
    });
    return cloning;
}

} // namespace Tamrix
