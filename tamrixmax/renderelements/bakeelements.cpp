#include "tamrixmax/renderelements/bakeelements.h"

#include "tamrixlib/io/xmlwriter.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/renderelements/elementclass.h"

#include <engine/aoshader.h>
#include <engine/shadecontext.h>
#include <host/interface.h>

#include <limits>

namespace Tamrix {

namespace {

struct BakeParam {
    enum : ParamID {
        MAX_DISTANCE = 20,
        FILE_NAME = 51,
        FILE_NAME_UNIQUE = 52,
        FILE_TYPE = 53,
        LIGHT_APPLIED = 54,
        OUTPUT_WIDTH = 55,
        OUTPUT_HEIGHT = 56,
        TARGET_MAP_SLOT = 57,
        BACKGROUND_COLOR = 58,
        AUTO_SIZE = 59,
        DENOISE = 563,
    };
};

constexpr int DEFAULT_OUTPUT_SIZE = 256;

std::vector<ParamRow> bakeParams(const std::initializer_list<ParamRow> own = {}) {
    std::vector<ParamRow> rows = {
        intParam(BakeParam::OUTPUT_WIDTH, u"outputSzX", DEFAULT_OUTPUT_SIZE).animatable(),
        intParam(BakeParam::OUTPUT_HEIGHT, u"outputSzY", DEFAULT_OUTPUT_SIZE).animatable(),
        stringParam(BakeParam::FILE_NAME, u"filename").animatable(),
        boolParam(BakeParam::FILE_NAME_UNIQUE, u"filenameUnique", true).animatable(),
        stringParam(BakeParam::FILE_TYPE, u"fileType").animatable(),
        boolParam(BakeParam::LIGHT_APPLIED, u"lightApplied", true).animatable(),
        stringParam(BakeParam::TARGET_MAP_SLOT, u"targetMapSlotName").animatable(),
        alphaColorParam(BakeParam::BACKGROUND_COLOR, u"backgroundColor").animatable(),
        boolParam(BakeParam::AUTO_SIZE, u"autoSzOn", false),
    };
    rows.insert(rows.end(), own);
    return rows;
}

ParamRow bakeDenoiseParam() {
    return boolParam(BakeParam::DENOISE, u"denoise", false).animatable().localName(u"useDenoise");
}

BakeParamEntry denoiseEntry() {
    return {BakeParamEntry::BOOL, DENOISE_CAPTION, BakeParam::DENOISE, {}, {}};
}

// The elements

class BeautyBakeElement final : public TamrixBakeElement {
public:
    explicit BeautyBakeElement(RenderElementClassDescBase& desc) : TamrixBakeElement(desc, {denoiseEntry()}) {}

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        data.denoiseAmount = paramBlock->GetInt(BakeParam::DENOISE, params.time) ? 1.f : 0.f;
    }
};

class DiffuseBakeElement final : public TamrixBakeElement {
public:
    explicit DiffuseBakeElement(RenderElementClassDescBase& desc) : TamrixBakeElement(desc, {denoiseEntry()}) {}

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        data.directDiffuse = true;
        data.indirectDiffuse = true;
        data.denoise = paramBlock->GetInt(BakeParam::DENOISE, params.time);
    }
};

template <MaterialComponent component>
class ColorBakeElement final : public TamrixBakeElement {
public:
    explicit ColorBakeElement(RenderElementClassDescBase& desc) : TamrixBakeElement(desc, {}) {}

    void getAdditionalSettings(const RenderParams&, RenderElementData& data) override { data.sourceColor = component; }
};

class LightBakeElement final : public TamrixBakeElement {
public:
    explicit LightBakeElement(RenderElementClassDescBase& desc) : TamrixBakeElement(desc, {}) {}

    void getAdditionalSettings(const RenderParams&, RenderElementData& data) override { data.emission = true; }
};

/// White where nothing is near, dark in corners.
class AoBakeMap final : public Abstract::Map {
public:
    explicit AoBakeMap(const float maxDistance) : maxDistance(maxDistance) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        return Rgb(1.f - shader.eval(context, maxDistance));
    }
    float evalMono(IShadeContext&, MapEvalCache*, float&) const override { TAMRIX_STOP(); }
    Dir evalBump(IShadeContext&, MapEvalCache*) const override { TAMRIX_STOP(); }
    Optional<XmlWriterNode> exportXml(IResourceManager&) const override { return {}; }
    String getName() const override { return u"AoBakeMap"; }

private:
    AoShader shader;
    float maxDistance;
};

class AoBakeElement final : public TamrixBakeElement {
public:
    explicit AoBakeElement(RenderElementClassDescBase& desc)
        : TamrixBakeElement(desc,
                            {{BakeParamEntry::FLOAT, u"Max dist.", BakeParam::MAX_DISTANCE, FPValue(TYPE_FLOAT, 0.f),
                              FPValue(TYPE_FLOAT, std::numeric_limits<float>::infinity())},
                             denoiseEntry()}) {}

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        data.map = makeShared<AoBakeMap>(paramBlock->GetFloat(BakeParam::MAX_DISTANCE, 0));
        data.overrideBackground = true;
        data.backgroundColor = Rgb(1.f).withAlpha(1.f);
        data.denoise = paramBlock->GetInt(BakeParam::DENOISE, params.time);
    }
};

class NormalMapBakeElement final : public TamrixBakeElement {
public:
    explicit NormalMapBakeElement(RenderElementClassDescBase& desc) : TamrixBakeElement(desc, {}) {}
};

template <class TElement>
using BakeClass = ElementClass<TElement, true>;

ElementBlockHeader bakeHeader(const MCHAR* const name) {
    return {.name = name, .localName = u""};
}

BakeClass<BeautyBakeElement> beautyBake({u"Tamrix_Beauty", {0x00aedcad, 0x06481000}, RenderPass::BEAUTY},
                                        bakeHeader(u"beautyBakePb"), bakeParams({bakeDenoiseParam()}));
BakeClass<DiffuseBakeElement> diffuseBake({u"Tamrix_Diffuse", {0x00aedcad, 0x06481001}, RenderPass::COMPONENTS},
                                          bakeHeader(u"diffuseBakePb"), bakeParams({bakeDenoiseParam()}));
using DiffuseColorBakeElement = ColorBakeElement<MaterialComponent::DIFFUSE>;
using ReflectColorBakeElement = ColorBakeElement<MaterialComponent::REFLECT>;
using RefractColorBakeElement = ColorBakeElement<MaterialComponent::REFRACT>;
using TranslucencyColorBakeElement = ColorBakeElement<MaterialComponent::TRANSLUCENCY>;

BakeClass<DiffuseColorBakeElement>
    diffuseColorBake({u"Tamrix_DiffuseColor", {0x00aedcad, 0x06481002}, RenderPass::SOURCE_COLOR},
                     bakeHeader(u"diffuseColorBakePb"), bakeParams());
BakeClass<ReflectColorBakeElement>
    reflectColorBake({u"Tamrix_ReflectColor", {0x00aedcad, 0x06481003}, RenderPass::SOURCE_COLOR},
                     bakeHeader(u"reflectColorBakePb"), bakeParams());
BakeClass<RefractColorBakeElement>
    refractColorBake({u"Tamrix_RefractColor", {0x00aedcad, 0x06481004}, RenderPass::SOURCE_COLOR},
                     bakeHeader(u"refractColorBakePb"), bakeParams());
BakeClass<TranslucencyColorBakeElement>
    translucencyColorBake({u"Tamrix_TranslucencyColor", {0x00aedcad, 0x06481005}, RenderPass::SOURCE_COLOR},
                          bakeHeader(u"translucencyColorBakePb"), bakeParams());
BakeClass<LightBakeElement> lightBake({u"Tamrix_Light", {0x00aedcad, 0x06481006}, RenderPass::COMPONENTS},
                                      bakeHeader(u"lightBakePb"), bakeParams());
BakeClass<AoBakeElement> aoBake({u"Tamrix_AO", {0x00aedcad, 0x06481007}, RenderPass::MAP}, bakeHeader(u"aoBakePb"),
                                bakeParams({worldParam(BakeParam::MAX_DISTANCE, u"maxDistance", 50.f)
                                                .range(0, std::numeric_limits<float>::infinity()),
                                            bakeDenoiseParam()}));
BakeClass<NormalMapBakeElement> normalMapBake({u"Tamrix_NormalMap", {0x00aedcad, 0x06481008}, RenderPass::NORMAL_MAP},
                                              bakeHeader(u"normalMapBakePb"), bakeParams());

/// In the order in which the host lists them.
ClassDesc* const BAKE_CLASSES[] = {
    &beautyBake.desc,       &diffuseBake.desc,      &diffuseColorBake.desc,
    &reflectColorBake.desc, &refractColorBake.desc, &translucencyColorBake.desc,
    &lightBake.desc,        &aoBake.desc,           &normalMapBake.desc,
};

} // namespace

TamrixBakeElement::TamrixBakeElement(RenderElementClassDescBase& classDesc, Stack<BakeParamEntry> tunables)
    : GenericRenderElement(classDesc), tunables(std::move(tunables)) {}

void TamrixBakeElement::SetOutputSz(const int width, const int height) {
    paramBlock->SetValue(BakeParam::OUTPUT_WIDTH, 0, width);
    paramBlock->SetValue(BakeParam::OUTPUT_HEIGHT, 0, height);
}

void TamrixBakeElement::GetOutputSz(int& width, int& height) const {
    width = paramBlock->GetInt(BakeParam::OUTPUT_WIDTH);
    height = paramBlock->GetInt(BakeParam::OUTPUT_HEIGHT);
}

void TamrixBakeElement::SetFileName(const MCHAR* const fileName) {
    paramBlock->SetValue(BakeParam::FILE_NAME, 0, fileName);
}

const MCHAR* TamrixBakeElement::GetFileName() const {
    return paramBlock->GetStr(BakeParam::FILE_NAME);
}

void TamrixBakeElement::SetFileType(const MCHAR* const fileType) {
    paramBlock->SetValue(BakeParam::FILE_TYPE, 0, fileType);
}

const MCHAR* TamrixBakeElement::GetFileType() const {
    return paramBlock->GetStr(BakeParam::FILE_TYPE);
}

void TamrixBakeElement::SetFileNameUnique(const BOOL unique) {
    paramBlock->SetValue(BakeParam::FILE_NAME_UNIQUE, 0, unique);
}

BOOL TamrixBakeElement::IsFileNameUnique() const {
    return paramBlock->GetInt(BakeParam::FILE_NAME_UNIQUE);
}

void TamrixBakeElement::SetLightApplied(const BOOL on) {
    paramBlock->SetValue(BakeParam::LIGHT_APPLIED, 0, on);
}

BOOL TamrixBakeElement::IsLightApplied() const {
    return paramBlock->GetInt(BakeParam::LIGHT_APPLIED);
}

void TamrixBakeElement::SetShadowApplied(const BOOL on) {
    paramBlock->SetValue(ElementParam::SHADOWS, 0, on);
}

BOOL TamrixBakeElement::IsShadowApplied() const {
    return paramBlock->GetInt(ElementParam::SHADOWS);
}

void TamrixBakeElement::SetAtmosphereApplied(const BOOL on) {
    paramBlock->SetValue(ElementParam::APPLY_ATMOSPHERE, 0, on);
}

BOOL TamrixBakeElement::IsAtmosphereApplied() const {
    return paramBlock->GetInt(ElementParam::APPLY_ATMOSPHERE);
}

const BakeParamEntry* TamrixBakeElement::findEntry(const int index) const {
    return index >= 0 && index < tunables.size() ? &tunables[index] : nullptr;
}

const MCHAR* TamrixBakeElement::GetParamName(const int index) {
    const BakeParamEntry* const entry = findEntry(index);
    return entry ? entry->name.cStr() : u"";
}

int TamrixBakeElement::FindParamByName(const MCHAR* const paramName) {
    const String wanted = paramName ? String(paramName) : String();
    for (int i = 0; i < tunables.size(); ++i) {
        if (tunables[i].name == wanted) {
            return i + 1;
        }
    }
    return 0;
}

int TamrixBakeElement::GetParamType(const int index) {
    const BakeParamEntry* const entry = findEntry(index);
    return entry ? entry->kind : 0;
}

int TamrixBakeElement::GetParamValue(int) {
    TAMRIX_STOP();
}

void TamrixBakeElement::SetParamValue(int, int) {
    TAMRIX_STOP();
}

FPValue TamrixBakeElement::GetParamFPValue(const int index) {
    const BakeParamEntry* const entry = findEntry(index);
    if (!entry) {
        return {};
    }
    const TimeValue t = GetCOREInterface()->GetTime();
    switch (entry->kind) {
    case BakeParamEntry::BOOL:
        return FPValue(TYPE_BOOL, paramBlock->GetInt(entry->id, t) != 0);
    case BakeParamEntry::INT:
        return FPValue(TYPE_INT, paramBlock->GetInt(entry->id, t));
    case BakeParamEntry::FLOAT:
        return FPValue(TYPE_FLOAT, paramBlock->GetFloat(entry->id, t));
    default:
        TAMRIX_STOP();
    }
}

void TamrixBakeElement::SetParamFPValue(const int index, const FPValue value) {
    const BakeParamEntry* const entry = findEntry(index);
    if (!entry) {
        return;
    }
    const TimeValue t = GetCOREInterface()->GetTime();
    switch (entry->kind) {
    case BakeParamEntry::BOOL:
        paramBlock->SetValue(entry->id, t, value.i != 0 ? TRUE : FALSE);
        break;
    case BakeParamEntry::INT:
        paramBlock->SetValue(entry->id, t, value.i);
        break;
    case BakeParamEntry::FLOAT:
        paramBlock->SetValue(entry->id, t, value.f);
        break;
    default:
        TAMRIX_STOP();
    }
}

FPValue TamrixBakeElement::GetParamFPValueMin(const int index) {
    const BakeParamEntry* const entry = findEntry(index);
    return entry ? entry->minimum : FPValue();
}

FPValue TamrixBakeElement::GetParamFPValueMax(const int index) {
    const BakeParamEntry* const entry = findEntry(index);
    return entry ? entry->maximum : FPValue();
}

AColor TamrixBakeElement::GetBackgroundColor() const {
    AColor color = paramBlock->GetAColor(BakeParam::BACKGROUND_COLOR);
    color.a = 1.f;
    return color;
}

void TamrixBakeElement::SetBackgroundColor(const AColor& color) {
    paramBlock->SetValue(BakeParam::BACKGROUND_COLOR, 0, color);
}

int getBakeElementClassDescCount() {
    return int(std::size(BAKE_CLASSES));
}

ClassDesc* getBakeElementClassDesc(const int index) {
    TAMRIX_CHECK(index >= 0 && index < getBakeElementClassDescCount());
    return BAKE_CLASSES[index];
}

} // namespace Tamrix
