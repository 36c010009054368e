#include "tamrixmaxutils/sky/preview.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/standardpaths.h"
#include "tamrixmaxshared/contract/sun.h"
#include "tamrixmaxshared/sunlight.h"
#include "tamrixmaxshared/walks.h"

#include <engine/skyshader.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/object.h>

namespace Tamrix {

namespace {

constexpr Pixel PREVIEW_SIZE(512, 256);

/// Brings daylight into the range of an 8-bit file.
constexpr float PREVIEW_EXPOSURE = 0.03f;

/// Longitude by latitude. The top row is the zenith, and the left column faces +Y.
class SkyBitmapIterator final : public Abstract::BitmapIterator {
public:
    SkyBitmapIterator(const Pixel size, const SkyShader& shader) : size(size), shader(shader) {}

    Pixel getResolution() const override { return size; }
    bool hasAlpha() const override { return false; }

    Rgb getPixel(const Pixel position, float& alpha) const override {
        const float azimuth = 2.f * PI * float(position.x) / float(size.x) + PI / 2.f;
        const float zenithAngle = PI * float(position.y) / float(size.y);
        const float radius = std::sin(zenithAngle);
        alpha = 1.f;
        return PREVIEW_EXPOSURE *
               shader.evalSky({radius * std::cos(azimuth), radius * std::sin(azimuth), std::cos(zenithAngle)});
    }

private:
    const Pixel size;
    const SkyShader& shader;
};

Optional<Sun> getViewportSun(const float turbidity, const TimeValue t) {
    Optional<Sun> found;
    const auto lookAt = [&](INode* const node) {
        if (::Object* const object = node->GetObjectRef(); object && object->ClassID() == SUN_CLASS_ID) {
            found = Sun();
            found->direction = Utils::getSunDirection(*node, t);
            found->turbidity = turbidity;
        }
        return !found;
    };
    Utils::forEachNode(GetCOREInterface()->GetRootNode(), lookAt, Utils::NodeWalk::XREF_SCENES);
    return found;
}

bool renderSkyImage(const Io::Path& path, const Pixel size, const SkyParams& params, const Optional<Sun>& sun) {
    try {
        SkyShader shader;
        shader.init(params, sun.valueOr(Sun()));
        saveImage(path, SkyBitmapIterator(size, shader), /*sourceIsLinear*/ true);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

Optional<Io::Path> writeSkyPreview(const SkyParams& params, const TimeValue t) {
    const Expected<Io::Path> folder = Io::StandardPaths::temporary();
    if (!folder || folder->isEmpty()) {
        return {};
    }
    // Two names take turns: the viewports load a picture again only when its name has changed.
    static unsigned requestCount = 0;
    const Io::Path file = *folder / (u"TamrixSky_" + toStr(requestCount++ % 2) + u".jpg");
    if (!renderSkyImage(file, PREVIEW_SIZE, params, getViewportSun(params.turbidity, t))) {
        return {};
    }
    return file;
}

} // namespace Tamrix
