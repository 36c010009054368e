#include <engine/core.h>
#include <engine/geometry.h>
#include <engine/mtleditorpreview.h>
#include <engine/propertyids.h>
#include <engine/scene.h>
#include <engine/settings.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {
namespace {

constexpr int NEW_GROUP = -1;

/// Where the lights stand, in units of the ball's size, and how much of the full light each gives.
constexpr Dir KEY_POSITION(-3.f, -3.f, 4.f);
constexpr Dir FILL_POSITION(3.f, -2.f, 1.f);
constexpr float FILL_SHARE = 0.25f;
/// The radius of a light of size 1, relative to the ball.
constexpr float LIGHT_RADIUS = 0.4f;

/// The ball wears all the sets, and shows the first.
void addSphere(IScene& scene, const Pos& centre, const float radius, ArrayView<const IMaterialSet> sets) {
    IGeometryGroup& geometry = scene.getGeometryGroup(NEW_GROUP);
    geometry.addPrimitive(SphereData{});
    IInstance& instance =
        geometry.addInstance(AffineTm::translation(Dir(centre)) * AffineTm::scale(Dir(radius)), nullptr, {});
    for (const IMaterialSet& set : sets) {
        instance.addMaterialSet(set);
    }
}

/// A glowing ball that the camera does not see, bright enough to give `irradiance` at the sample.
void addLight(IScene& scene, const Dir& position, const float radius, const float radiance) {
    NativeMtlData glow;
    glow.name = u"Preview light";
    glow.diffuse = Rgb::BLACK;
    glow.emission = Rgb(radiance);
    IMaterialSet set{.material = glow.createMaterial(), .visibleDirectly = false};
    addSphere(scene, Pos(position), radius, {&set, 1});
}

} // namespace

void showMtlEditorPreview(ICore& core, const MtlEditorPreview& preview, const ArrayView<const IMaterialSet> materials) {
    IScene& scene = core.getScene();
    scene.beginParse();
    const float size = std::max(preview.sceneSize, 1e-3f);
    addSphere(scene, Pos::ZERO, size, materials);

    // A light of radius a at distance d gives pi L a^2 / d^2, and a white sky gives pi.
    const float radius = LIGHT_RADIUS * size * std::max(preview.lightsSize, 0.01f);
    const auto radianceAt = [&](const Dir& position, const float share) {
        return share * std::max(preview.lightsIntensity, 0.f) * lengthSquared(position * size) / (radius * radius);
    };
    addLight(scene, KEY_POSITION * size, radius, radianceAt(KEY_POSITION, 1.f - FILL_SHARE));
    addLight(scene, FILL_POSITION * size, radius, radianceAt(FILL_POSITION, FILL_SHARE));

    Abstract::Settings& settings = core.getSettings();
    if (!preview.hasBackground) {
        scene.setEnvironment(settings.get(Prop::BG_COLOR).asRgb());
    }
    const int passes = std::max(1, int(std::lround(float(settings.getInt(Prop::PASS_LIMIT)) * preview.quality)));
    settings.set(Prop::PASS_LIMIT, passes);
}

} // namespace Tamrix
