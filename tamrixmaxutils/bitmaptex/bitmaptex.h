#pragma once

#include "tamrixmaxshared/contract/bitmaptex.h"
#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxutils/framework/bitmapshader.h"
#include "tamrixmaxutils/framework/rowbuffers.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include <engine/textureshader.h>
#include <host/textureoutput.h>
#include <host/uvgen.h>

namespace Tamrix {

class BitmapTex;
struct BitmapTexTraits : TexmapTraits<BitmapTex> {};

/// An image file on a surface or around the scene. The engine loads and samples it; the host's UV generator only
/// mirrors the block, for the viewports.
class BitmapTex final : public TexmapTemplate<BitmapTexTraits>,
                        public Abstract::ImageTextureObserver,
                        public ExportableTexmap,
                        public MaxSDK::Graphics::IParameterTranslator,
                        public IBitmapTex {
public:
    explicit BitmapTex(ClassDesc2* classDesc);
    ~BitmapTex() override;

    int NumRefs() override { return UVGEN_REFERENCE + 1; }
    int NumSubs() override { return 1; }
    MSTR GetFullName() override;
    Interval Validity(TimeValue t) override;
    IOResult Load(ILoad* load) override;
    void cloneDataFrom(const BitmapTex& source);

    // The file

    void setFilename(const String& filename);
    /// Has the next update look for the file again, and read it if it has changed.
    void requestReload();
    String getFilePath(TimeValue t) override;
    float getImageGamma() override { return loaded ? shader.getConfig().gamma : NO_IMAGE_GAMMA; }
    /// What came of the last attempt to load it.
    const String& getInfoText() const { return infoText; }
    const SharedPtr<IImageTexture>& getImage() const { return image; }

    void browseForFile();
    void openFile();
    void revealFile();
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) override;
    /// Reads the file now if it is due, so that a file that cannot be read is known before a render starts.
    int LoadMapFiles(TimeValue t) override;
    /// Why the engine could not read the file that the host found; empty when it could, or has not tried.
    String getLoadProblem() const;

    // The coordinates

    /// Copies the block, as it is at the host's current time, into the UV generator.
    void updateUvGen();
    UVGen* GetTheUVGen() override { return uvGen; }
    void GetUVTransform(Matrix3& transform) override { uvGen->GetUVTransform(transform); }
    int GetTextureTiling() override { return uvGen->GetTextureTiling(); }
    int GetUVWSource() override { return uvGen->GetUVWSource(); }
    int GetMapChannel() override { return uvGen->GetMapChannel(); }

    // Evaluation and export

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;
    StdTexoutGen* getTextureOutput() override;

    // The viewports and the material editor

    /// One tile, `width` pixels wide or for 0 at the image's own size; with `cropPlaceView` the whole image. Empty
    /// without an image.
    BitmapPtr renderPreview(TimeValue t, Interval& valid, int width, bool cropPlaceView);
    /// A new map asks for its file here, which is when the editor first shows it.
    BOOL SupportTexDisplay() override;
    BITMAPINFO* GetVPDisplayDIB(TimeValue t, TexHandleMaker& maker, Interval& valid, BOOL mono = FALSE,
                                int forceWidth = 0, int forceHeight = 0) override;

    using TexmapTemplate::GetInterface;
    BaseInterface* GetInterface(Interface_ID id) override;
    bool GetParameterValue(TimeValue t, const MCHAR* name, void* value, ShaderParameterType type) override;

    ParamDlg* CreateParamDlg(HWND editor, IMtlParams* params) override;
    BOOL SetDlgThing(ParamDlg* dialog) override;

private:
    friend class BitmapTexAccessor;

    static constexpr int UVGEN_REFERENCE = 1;

    /// Which of the image's channels make up the results.
    struct Channels {
        BitmapAlphaSource alpha = BitmapAlphaSource::NONE;
        bool monoFromAlpha = false;
        bool rgbFromAlpha = false;
    };

    void updateImpl(TimeValue t, Interval& valid) override;
    void resetImpl() override;
    RefTargetHandle getReferenceImpl(int i) override;
    void setReferenceImpl(int i, RefTargetHandle target) override;
    const MCHAR* subAnimNameImpl(int /*i*/) override { return u"UVGen"; }
    void onImageChanged() override { requestReload(); }

    /// The text of the parameter; empty when it stands for no file.
    String getFilename(TimeValue t) const;
    void loadImage(TimeValue t);
    void setImage(SharedPtr<IImageTexture> newImage);
    void configureShader(TimeValue t);
    /// Has an open editor show the texture output that the block holds now.
    void showOutput();

    Optional<Rgb> sample(ShadeContext& context) const;
    Optional<Dir> sampleBump(ShadeContext& context) const;

    /// Observed while it is held, also when it could not be read.
    SharedPtr<IImageTexture> image;
    TextureShader shader;
    Channels channels;
    StdTexoutGen* textureOutput = nullptr;
    /// Whether the shader shows the present file. After a failure it still holds the one before.
    bool loaded = false;
    bool reloadRequested = true;
    bool browseOnFirstDisplay = true;
    /// Set while the U offset and the U angle are being made to agree.
    bool syncGuard = false;
    String infoText;
    String displayName;
    StdUVGen* uvGen = nullptr;
    ViewportBitmapShader shaderManager;
};

} // namespace Tamrix
