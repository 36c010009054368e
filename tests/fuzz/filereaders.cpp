// The readers of files that scenes name: proxy meshes, colour tables, the material library and hair scratch files.
// Each is fed through the object or function that a render calls it by.

#include "tests/fuzz/filereaders.h"

#include "tamrixlib/io/filesystem.h"
#include "tamrixmaxshared/contract/proxy.h"
#include "tests/support/common/folders.h"

#include <engine/materiallibrary.h>
#include <engine/tonemappingshader.h>
#include <hairfur/bridge.h>
#include <host/classdesc.h>
#include <host/interface.h>
#include <host/materiallibrary.h>
#include <host/mesh.h>
#include <host/object.h>
#include <host/paramblock.h>
#include <host/references.h>
#include <host/triobject.h>
#include <host/view.h>
#include <windows/paths.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace Tamrix::Fuzz {

namespace {

/// A scratch file named as the seed is, since the readers go by the extension.
fs::path writeScratch(const std::string& bytes, const fs::path& seed) {
    static const fs::path folder = Testing::newScratchFolder();
    const fs::path file = folder / ("fuzzed" + seed.extension().string());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
}

class FrontView final : public View {
public:
    Point2 ViewToScreen(const Point3 point) override { return {point.x, point.y}; }
};

/// Asks the proxy for everything that the viewports and a render ask of it, in each preview.
void exerciseProxy(::Object& proxy, IParamBlock2& block) {
    constexpr int PREVIEWS[] = {ProxyPreviz::SOLID_BOX, ProxyPreviz::WIRE_BOX, ProxyPreviz::POINT_CLOUD,
                                ProxyPreviz::FULL_MESH};
    FrontView view;
    for (const int preview : PREVIEWS) {
        block.SetValue(ProxyParam::PREVIZ_TYPE, 0, preview);
        for (const TimeValue t : {0, 4800}) {
            Box3 box;
            proxy.GetDeformBBox(t, box, nullptr, FALSE);
            int faces = 0, vertices = 0;
            proxy.PolygonCount(t, faces, vertices);
            if (::Object* converted = proxy.ConvertToType(t, triObjectClassID)) {
                converted->DeleteThis();
            }
            BOOL needDelete = FALSE;
            if (Mesh* mesh = static_cast<GeomObject&>(proxy).GetRenderMesh(t, nullptr, view, needDelete);
                mesh && needDelete) {
                delete mesh;
            }
        }
    }
}

} // namespace

void readProxy(const std::string& bytes, const fs::path& seed) {
    const fs::path file = writeScratch(bytes, seed);
    ClassDesc* const desc = ClassDirectory::GetInstance().FindClass(GEOMOBJECT_CLASS_ID, PROXY_CLASS_ID);
    auto* const proxy = desc ? static_cast<::Object*>(desc->Create(FALSE)) : nullptr;
    if (!proxy) {
        return;
    }
    const TargetLock lock(proxy);
    IParamBlock2* const block = proxy->GetParamBlock(0);
    if (!block) {
        return;
    }
    block->SetValue(ProxyParam::FILENAME, 0, MSTR::FromUTF8(file.string()).data());
    exerciseProxy(*proxy, *block);
    block->SetValue(ProxyParam::CACHE_IN_RAM, 0, TRUE);
    block->SetValue(ProxyParam::ANIMATION_MODE, 0, ProxyAnimation::PING_PONG);
    exerciseProxy(*proxy, *block);
}

void readColorTable(const std::string& bytes, const fs::path& seed) {
    TonemappingContext context;
    context.lutPath = String::fromUtf8(writeScratch(bytes, seed).string());
    for (const bool isLog : {false, true}) {
        context.lutLog = isLog;
        const TonemappingShader shader(context);
        for (const float value : {-1.f, 0.f, 0.25f, 0.5f, 1.f, 2.f, INFINITY, NAN}) {
            [[maybe_unused]] const Rgb result = shader.evalRgb(Rgb(value, 1.f - value, value * 0.5f));
        }
    }
}

void readMaterialLibrary(const std::string& bytes, const fs::path& seed) {
    const Expected<Io::Path, String> resource = MaterialLibrary::Paths::localResourceFile();
    if (!resource) {
        return;
    }
    const bool isIndex = seed.extension() == ".xml";
    const Io::Path file = isIndex ? Io::changeExtension(*resource, u"xml") : *resource;
    const fs::path real = WindowsStandin::realPath(file.nativeStr());
    fs::create_directories(real.parent_path());
    std::ofstream(real, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    if (isIndex) {
        MaterialLibrary::Library library;
        library.addLocalMaterials();
        for (int i = 0; i < library.getMaterialCount(); ++i) {
            [[maybe_unused]] const String name = library.getMaterialName(i);
        }
        return;
    }
    MtlBaseLib library;
    if (GetCOREInterface()->LoadMaterialLib(MSTR::FromUTF8(real.string()).data(), &library)) {
        for (int i = 0; i < library.Count(); ++i) {
            if (MtlBase* const entry = library[i]) {
                [[maybe_unused]] const MSTR name = entry->GetName();
            }
        }
    }
    library.DeleteAll();
}

void readHairScratch(const std::string& bytes, const fs::path& seed) {
    const fs::path file = writeScratch(bytes, seed);
    HairFur::IHairStack* const stack = LoadMaxHairFur(file.c_str());
    if (HairFur::IHair* const hair = stack->GetHair(0)) {
        const HairFur::HairWidths* const widths = hair->GetWidths();
        const HairFur::HairMapping* const mapping = hair->GetMapping();
        float sum = 0.f;
        for (int s = 0; s < hair->GetStrandCount(); ++s) {
            int first = 0, end = 0;
            hair->GetPointRange(s, first, end);
            for (int p = first; p < end; ++p) {
                float x, y, z;
                hair->GetPoint(p, x, y, z);
                sum += x + y + z;
            }
            float r, g, b;
            hair->GetRootColor(s, r, g, b);
            hair->GetTipColor(s, r, g, b);
            sum += r + hair->GetGlossiness(s) + hair->GetSpecular(s) + hair->GetOpacity(s);
            sum += widths->rootWidths[s] + widths->tipWidths[s];
            for (int c = 0; c < 3 * mapping->channelCount; ++c) {
                sum += mapping->coordinates[std::size_t(s) * std::size_t(3 * mapping->channelCount) + std::size_t(c)];
            }
        }
        [[maybe_unused]] volatile float kept = sum;
    }
    stack->Release(1);
}

} // namespace Tamrix::Fuzz
