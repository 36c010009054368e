#include "tests/tamrixmax/soak/scenedigest.h"

#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/walks.h"
#include "tests/support/engine/fixedshadecontext.h"

#include <engine/geometry.h>
#include <engine/lights.h>
#include <engine/material.h>
#include <engine/scene.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

#include <sstream>

using namespace Tamrix;

namespace Testing {
namespace {

/// A white surface that reflects the same in all directions, so that lights behind it count too.
struct LightProbe : FixedShadeContext {
    BsdfResponse evalBsdf(const Dir&) const override {
        BsdfResponse response;
        response.terms.diffuse = Rgb::WHITE;
        response.weight = 1.f;
        return response;
    }
};

class Line {
public:
    std::string str() const { return text.str(); }

    template <typename... T>
    Line& add(const T&... values) {
        (write(values), ...);
        return *this;
    }

private:
    void write(const char* word) { text << ' ' << word; }
    void write(const double number) { text << ' ' << number + 0.; }
    void write(const Rgb& color) { add(color.r, color.g, color.b); }
    void write(const Dir& direction) { add(direction.x, direction.y, direction.z); }
    void write(const ColorOrMap& input) { add(input.constant, input.map); }

    void write(const AffineTm& tm) {
        for (int row = 0; row < 3; ++row) {
            add(tm[row].x, tm[row].y, tm[row].z, tm[row].w);
        }
    }

    template <typename T>
    void write(const AnimatedType<T>& track) {
        for (int sample = 0; sample <= track.getSegmentCount(); ++sample) {
            add(track[sample]);
        }
    }

    void write(const SharedPtr<Abstract::Map>& map) {
        const auto* hostMap = dynamic_cast<const MaxMap*>(map.get());
        if (map) {
            add("map", MSTR(map->getName().cStr()).ToUTF8().c_str());
        }
        if (const ParamLocation first = hostMap ? FindParamByName(*hostMap->getTexmap(), u"color1") : ParamLocation()) {
            const Color color = first.block->GetColor(first.def->ID);
            add(color.r, color.g, color.b);
        }
    }

    void write(const IMaterialSet& set) {
        add("| seen", set.visibleDirectly, set.visibleInReflections, set.visibleInRefractions, set.visibleToGi);
        if (const NativeMtlData* data = set.material ? set.material->getData<NativeMtlData>() : nullptr) {
            add("diffuse", data->diffuse, "opacity", data->opacity, "emission", data->emission, data->emitterPositions);
            add(data->emissionExcludeList);
        }
    }

    void write(const ExcludedNodes& list) {
        add("lights");
        Utils::forEachNode(GetCOREInterface()->GetRootNode(), [&](INode* node) {
            if (!list.passes(node)) {
                add("not", MSTR(node->GetName()).ToUTF8().c_str());
            }
            return true;
        });
    }

    void write(const Pos& point) { add(point.x, point.y, point.z); }

    void write(const IGeometryGroup& group) {
        double extent = 0.;
        for (const Pos& vertex : group.getPositions(0)) {
            extent += std::abs(vertex.x) + std::abs(vertex.y) + std::abs(vertex.z);
        }
        add("primitives", group.getPrimitiveCount(), "extent", extent);
        for (int primitive = 0; primitive < group.getPrimitiveCount(); ++primitive) {
            const DisplacementEntry* displacement = group.getDisplacement(primitive);
            const DisplacementEntry* before = primitive > 0 ? group.getDisplacement(primitive - 1) : nullptr;
            if (displacement && (!before || *before != *displacement)) {
                add("| displaced from", primitive, "by", displacement->maximum, displacement->map);
            } else if (before && !displacement) {
                add("| flat from", primitive);
            }
        }
    }

    std::ostringstream text;
};

std::string nameOf(const INode* node) {
    return node ? MSTR(node->GetName()).ToUTF8() : "(no node)";
}

std::string describe(const IInstance& instance) {
    Line line;
    line.add("at", instance.getTransform(), instance.getGroup());
    for (int slot = 0; slot < instance.getMaterialSetCount(); ++slot) {
        line.add(instance.getMaterialSet(slot));
    }
    return line.str();
}

std::string describe(const Abstract::LightShader& light) {
    Line line;
    for (const Pos& point : {Pos(0.f, 0.f, 0.f), Pos(100.f, 0.f, 0.f), Pos(0.f, 100.f, -50.f)}) {
        LightProbe probe;
        probe.position = point;
        BsdfComponents reflected;
        Rgb transmission = Rgb::WHITE;
        light.illuminate(probe, reflected, transmission);
        line.add("gives", reflected.diffuse);
    }
    return line.str();
}

} // namespace

SceneDigest digestOf(IScene& scene) {
    SceneDigest digest;
    for (const IGeometryGroup* group : scene.getGeometryGroups()) {
        for (int i = 0; i < group->getInstanceCount(); ++i) {
            digest[nameOf(group->getInstance(i).getNode())] += describe(group->getInstance(i));
        }
    }
    for (const Abstract::LightShader* light : scene.getLights()) {
        digest[nameOf(light->node)] += describe(*light);
    }
    if (const Sun& sun = scene.getSun(); sun.active) {
        digest["(sun)"] = Line().add(sun.direction, sun.color).str();
    }
    const CameraData& camera = scene.getCamera();
    digest["(camera)"] = Line().add(camera.transform, "fov", camera.fieldOfView, "f", camera.fNumber).str();
    digest["(environment)"] = Line().add(scene.getEnvironment()).str();
    return digest;
}

std::string describeDifferences(SceneDigest actual, SceneDigest expected) {
    for (const auto& [name, line] : actual) {
        expected.try_emplace(name);
    }
    std::string text;
    for (const auto& [name, line] : expected) {
        if (actual[name] != line) {
            text += "\n" + name + " is       " + actual[name] + "\n" + name + " should be" + line;
        }
    }
    return text;
}

} // namespace Testing
