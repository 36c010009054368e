#include "tamrixmaxutils/bitmaptex/bitmaptex.h"

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/gamma.h"
#include "tamrixmaxutils/bitmaptex/params.h"
#include "tamrixmaxutils/framework/postload.h"

#include <host/hold.h>
#include <host/interface.h>

namespace Tamrix {

namespace {

using Param = BitmapTexParam;
using WrapMode = UvMapper::WrapMode;

/// What the host's asset system may leave in the place of a file name.
constexpr const char16_t* NULL_ASSET_TEXT = u"{00000000-0000-0000-0000-000000000000}";

/// As in the host's own maps, so that the two kinds can be exchanged.
constexpr float BUMP_HEIGHT = 0.01f;

/// Repetitions per unit of the mapping coordinates.
Point3 getTiling(const IParamBlock2& block, const TimeValue t) {
    const Point3 scale = block.GetPoint3(Param::UVW_SCALE, t);
    return block.GetInt(Param::REAL_WORLD_SCALE, t) ? invertScale(scale) : scale;
}

WrapMode getWrapMode(const IParamBlock2& block, const ParamID id, const TimeValue t) {
    return static_cast<WrapMode>(block.GetInt(id, t));
}

int toTilingFlag(const WrapMode mode, const int wrapFlag, const int mirrorFlag) {
    return mode == WrapMode::REPEAT ? wrapFlag : mode == WrapMode::MIRROR ? mirrorFlag : 0;
}

UvMapper::Config readMapping(const IParamBlock2& block, const TimeValue t) {
    const WrapMode wrapU = getWrapMode(block, Param::TILING_U, t);
    const WrapMode wrapV = getWrapMode(block, Param::TILING_V, t);
    return {
        .wrapU = wrapU,
        .wrapV = wrapV,
        .enviroMode = static_cast<UvMapper::EnviroMode>(block.GetInt(Param::ENVIRO_MAPPING, t)),
        .transform = UvMapper::compute3dsMaxTransform(
            toDir(getTiling(block, t)), toDir(block.GetPoint3(Param::UVW_OFFSET, t)), block.GetFloat(Param::W_ANGLE, t),
            wrapU, wrapV, block.GetInt(Param::REAL_WORLD_SCALE, t)),
        .enviroAngle = PANORAMA_ANGLE,
        .blur = block.GetFloat(Param::FILTERING_BLUR, t),
        .mapChannel = block.GetInt(Param::UVW_CHANNEL, t),
        .dome = {toPos(block.GetPoint3(Param::DOME_ORIGIN, t)), block.GetFloat(Param::DOME_RADIUS, t),
                 block.GetFloat(Param::DOME_CAMERA_HEIGHT, t)},
    };
}

/// The block measures V from the image's top, the shader from its bottom.
TextureShader::Rectangle readClipping(const IParamBlock2& block, const TimeValue t) {
    const float left = block.GetFloat(Param::CLIPPING_U, t);
    const float top = 1.f - block.GetFloat(Param::CLIPPING_V, t);
    return {{left, std::max(0.f, top - block.GetFloat(Param::CLIPPING_HEIGHT, t))},
            {std::min(1.f, left + block.GetFloat(Param::CLIPPING_WIDTH, t)), top}};
}

} // namespace

BitmapTex::BitmapTex(ClassDesc2* const classDesc) : TexmapTemplate(classDesc) {
    const HoldSuspend unrecorded;
    pblock->SetValue(Param::OUTPUT, 0, GetNewDefaultTextureOutput());
    ReplaceReference(UVGEN_REFERENCE, GetNewDefaultUVGen());
}

BitmapTex::~BitmapTex() {
    setImage({});
}

MSTR BitmapTex::GetFullName() {
    return GetName() + u" ( " + (displayName.isEmpty() ? ClassName() : toMstr(displayName)) + u" )";
}

Interval BitmapTex::Validity(const TimeValue t) {
    StdTexoutGen* const output = getTextureOutput();
    return output ? blockValidity(t) & output->Validity(t) : blockValidity(t);
}

IOResult BitmapTex::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldBitmapTex);
    browseOnFirstDisplay = false;
    return TexmapTemplate::Load(load);
}

void BitmapTex::cloneDataFrom(const BitmapTex& source) {
    setImage(source.image);
    shader = source.shader;
    channels = source.channels;
    textureOutput = getTextureOutput();
    loaded = source.loaded;
    reloadRequested = source.reloadRequested;
    browseOnFirstDisplay = source.browseOnFirstDisplay;
    infoText = source.infoText;
    displayName = source.displayName;
    updateUvGen();
}

void BitmapTex::setFilename(const String& filename) {
    pblock->SetValue(Param::FILENAME, 0, filename.cStr());
    Interval valid = NEVER;
    Update(GetCOREInterface()->GetTime(), valid);
}

void BitmapTex::requestReload() {
    browseOnFirstDisplay = false;
    reloadRequested = true;
    invalidate();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

String BitmapTex::getFilePath(const TimeValue t) {
    const String filename = getFilename(t);
    if (filename.isEmpty()) {
        return {};
    }
    return fromMstr(IFileResolutionManager::GetInstance()->GetFullFilePath(filename.cStr(),
                                                                           MaxSDK::AssetManagement::kExternalLink));
}

void BitmapTex::updateUvGen() {
    if (!uvGen || !pblock) {
        return;
    }
    const SuspendAll unscripted(/*hold*/ FALSE, /*macroRecorder*/ TRUE, /*animate*/ FALSE);
    const TimeValue t = GetCOREInterface()->GetTime();
    const Point3 offset = pblock->GetPoint3(Param::UVW_OFFSET, t);
    const Point3 tiling = getTiling(*pblock, t);
    uvGen->SetBlur(pblock->GetFloat(Param::FILTERING_BLUR, t), t);
    uvGen->SetUVWSource(UVWSRC_EXPLICIT);
    uvGen->SetCoordMapping(UVMAP_EXPLICIT);
    uvGen->SetMapChannel(pblock->GetInt(Param::UVW_CHANNEL, t));
    uvGen->SetUOffs(offset.x, t);
    uvGen->SetVOffs(offset.y, t);
    uvGen->SetWAng(pblock->GetFloat(Param::W_ANGLE, t), t);
    uvGen->SetTextureTiling(toTilingFlag(getWrapMode(*pblock, Param::TILING_U, t), U_WRAP, U_MIRROR) |
                            toTilingFlag(getWrapMode(*pblock, Param::TILING_V, t), V_WRAP, V_MIRROR));
    uvGen->SetAxis(AXIS_UV);
    uvGen->SetUseRealWorldScale(pblock->GetInt(Param::REAL_WORLD_SCALE, t));
    uvGen->SetUScl(tiling.x, t);
    uvGen->SetVScl(tiling.y, t);
}

StdTexoutGen* BitmapTex::getTextureOutput() {
    return dynamic_cast<StdTexoutGen*>(pblock->GetReferenceTarget(Param::OUTPUT));
}

void BitmapTex::updateImpl(const TimeValue t, Interval& valid) {
    textureOutput = getTextureOutput();
    channels = {static_cast<BitmapAlphaSource>(pblock->GetInt(Param::ALPHA_SOURCE, t)),
                pblock->GetInt(Param::MONO_CHANNEL_OUTPUT, t) != 0, pblock->GetInt(Param::RGB_CHANNEL_OUTPUT, t) != 0};
    if (reloadRequested) {
        loadImage(t);
    }
    if (loaded) {
        configureShader(t);
        if (textureOutput) {
            textureOutput->Update(t, valid);
        }
        uvGen->Update(t, valid);
    }
    pblock->GetDesc()->InvalidateUI(*pblock, -1);
}

void BitmapTex::resetImpl() {
    pblock->SetValue(Param::OUTPUT, 0, GetNewDefaultTextureOutput());
    showOutput();
}

RefTargetHandle BitmapTex::getReferenceImpl(const int i) {
    TAMRIX_CHECK(i == UVGEN_REFERENCE);
    return uvGen;
}

void BitmapTex::setReferenceImpl(const int i, const RefTargetHandle target) {
    TAMRIX_CHECK(i == UVGEN_REFERENCE);
    uvGen = dynamic_cast<StdUVGen*>(target);
    updateUvGen();
}

String BitmapTex::getFilename(const TimeValue t) const {
    const String filename = pblock->GetStr(Param::FILENAME, t);
    return filename == NULL_ASSET_TEXT ? String() : filename;
}

void BitmapTex::loadImage(const TimeValue t) {
    setImage({});
    displayName = String();
    loaded = false;
    reloadRequested = false;

    const String filename = getFilename(t);
    const String fullPath = getFilePath(t);
    if (fullPath.isEmpty()) {
        infoText = filename.isEmpty() ? u"No file selected" : u"No such file!";
        return;
    }
    setImage(TextureShader::getImageTexture(Io::Path(fullPath)));
    if (!image->isLoaded()) {
        infoText = u"Could not load texture file: " + filename + u"\r\nReason: " + image->getError();
        return;
    }

    displayName = Io::Path(fullPath).fileName();
    infoText = u"Loaded: " + displayName + u"\r\n";
    if (fullPath != filename) {
        infoText += u"Full path: \r\n" + fullPath + u"\r\n";
    }
    const Pixel resolution = image->getResolution();
    infoText += u"Resolution: " + toStr(resolution.x) + u" * " + toStr(resolution.y);
    loaded = true;
}

void BitmapTex::setImage(SharedPtr<IImageTexture> newImage) {
    if (image) {
        image->removeObserver(this);
    }
    image = std::move(newImage);
    if (image) {
        image->addObserver(this);
    }
}

void BitmapTex::configureShader(const TimeValue t) {
    TextureShader::Config config;
    config.mapping = readMapping(*pblock, t);
    if (pblock->GetInt(Param::CLIPPING_ON, t)) {
        const bool places = pblock->GetInt(Param::CLIPPING_MODE, t) == BitmapClippingMode::PLACE;
        (places ? config.place : config.crop) = readClipping(*pblock, t);
    }
    config.interpolation = static_cast<TextureShader::Interpolation>(pblock->GetInt(Param::INTERPOLATION, t));
    config.bumpHeight = BUMP_HEIGHT;
    config.image = image;
    config.gamma = pblock->GetFloat(Param::GAMMA, t);
    config.fileInputGamma = Utils::getFileInGamma();
    shader.configure(std::move(config));
}

} // namespace Tamrix
