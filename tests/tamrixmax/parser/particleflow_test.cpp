#include "tests/tamrixmax/parser/parsertest.h"

#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/tamrixapi/maxinstancedata.h"

#include <engine/material.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// Two events of a source at [0, 0, 100]: "E1" with two red cubes of size 4 at x 0 and 10 flying along x at 48 units a
/// second, a frame older each, "E2" with one blue cube of size 8 at y 50. The scene goes before each parse.
constexpr std::string_view SOURCE = R"(
    for name in #("S", "E1", "E2", "Act", "Set") do (n = getNodeByName name; if n != undefined then delete n)
    red = Standardmaterial name:"red"; blue = Standardmaterial name:"blue"
    e1 = PF_Event name:"E1" count:2 spacing:[10, 0, 0] speed:[48, 0, 0] size:4 age_step:1 life_span:20
    e1.material = red; e1.display_color = (color 255 128 0)
    e2 = PF_Event name:"E2" count:1 start:[0, 50, 0] size:8 material:blue
    s = PF_Source name:"S" pos:[0, 0, 100] events:#(e1, e2)
)";

const NativeMtlData& materialOf(const IInstance& instance, const int slot = 0) {
    return dynamic_cast<const NativeMtlData&>(instance.getMaterialSet(slot).material->getRecord());
}

class ParticleFlow : public ParserTest {
protected:
    void parseSource(const std::string& more = {}) { parse(std::string(SOURCE) + more); }

    static const MaxInstanceData& dataOf(const IInstance& instance) {
        return dynamic_cast<const MaxInstanceData&>(*instance.getInstanceData());
    }
};

TEST_F(ParticleFlow, ParticlesAreInstancesOfOneGroupPerShapeWithTheirEventsLook) {
    parseSource();
    ASSERT_EQ(groups().size(), 2);
    const IGeometryGroup& small = *groups()[0];
    ASSERT_EQ(small.getInstanceCount(), 2);
    EXPECT_EQ(small.getPrimitiveCount(), 12);
    EXPECT_EQ(groups()[1]->getInstanceCount(), 1);
    for (int i = 0; i < 2; ++i) {
        const IInstance& instance = small.getInstance(i);
        EXPECT_EQ(instance.getNode(), &node(u"S"));
        EXPECT_EQ(instance.getTransform().value.getTranslation(), Pos(10.f * float(i), 0.f, 100.f));
        EXPECT_FALSE(instance.getTransform().isAnimated());
        EXPECT_EQ(materialOf(instance).name, u"red");
        const MaxInstanceData& data = dataOf(instance);
        EXPECT_EQ(data.particle.index, i);
        EXPECT_EQ(data.particle.age, 160 * i);
        EXPECT_EQ(data.particle.lifeSpan, 20 * 160);
        EXPECT_EQ(data.node, &node(u"E1"));
        EXPECT_EQ(data.sourceNode, &node(u"S"));
        EXPECT_FLOAT_EQ(data.color.g, 128.f / 255.f);
    }
    const IInstance& big = groups()[1]->getInstance(0);
    EXPECT_EQ(big.getTransform().value.getTranslation(), Pos(0.f, 50.f, 100.f));
    EXPECT_EQ(materialOf(big).name, u"blue");
    EXPECT_EQ(dataOf(big).particle.index, 2);
}

TEST_F(ParticleFlow, ParticlesBlurAlongTheirSpeed) {
    settings().set(Prop::MB_USE_GEOMETRY, true);
    settings().set(Prop::SHUTTER_SPEED, 2.f);
    parseSource();
    const AnimatedType<AffineTm>& motion = groups()[0]->getInstance(1).getTransform();
    ASSERT_EQ(motion.samples.size(), 7);
    const Pos first = motion.samples[0].getTranslation();
    const Pos last = motion.samples.back().getTranslation();
    // Half a second open, at 48 units a second.
    EXPECT_NEAR(last.x - first.x, 24.f, 0.05f);
    for (int j = 0; j < 7; ++j) {
        const AffineTm& sample = motion.samples[j];
        const Pos p = sample.getTranslation();
        EXPECT_NEAR(p.x, first.x + (last.x - first.x) * float(j) / 6.f, 0.05f) << j;
        EXPECT_EQ(p.y, 0.f);
        EXPECT_EQ(p.z, 100.f);
        EXPECT_EQ(sample.transformDir(Dir(1.f, 2.f, 3.f)), motion.samples[0].transformDir(Dir(1.f, 2.f, 3.f)));
    }
    // The particle that stands still does not move.
    const AnimatedType<AffineTm>& still = groups()[1]->getInstance(0).getTransform();
    EXPECT_EQ(still.samples.front(), still.samples.back());
}

TEST_F(ParticleFlow, ActionsThatMergeTheParticlesLeaveThemToTheirEventsMeshes) {
    struct Case {
        const char* actions;
        bool instanced;
    };
    const Case CASES[] = {
        {"a = PF_MergeAction name:\"Act\"", false},
        {"a = PF_MergeAction name:\"Act\" active:false", true},
        {"t = PF_Setting name:\"Set\" mode:9; a = PF_GroupAction name:\"Act\" settings:#(t)", false},
        {"t = PF_Setting name:\"Set\" mode:3; a = PF_GroupAction name:\"Act\" settings:#(t)", true},
    };
    for (const Case& each : CASES) {
        parseSource(std::string(each.actions) + "; e2.actions = #(a)");
        EXPECT_EQ(canInstanceParticleFlow(&node(u"S")), each.instanced) << each.actions;
        if (each.instanced) {
            EXPECT_EQ(layout(), "S S | S") << each.actions;
        } else {
            // Each event renders its particles as one mesh, a cube for each.
            EXPECT_EQ(layout(), "E1 | E2") << each.actions;
            EXPECT_EQ(groups()[0]->getPrimitiveCount(), 24) << each.actions;
        }
    }
}

TEST_F(ParticleFlow, AnEventThatChoosesMaterialsGivesEachParticleOneOfThemInTurn) {
    parseSource(R"(
        m = Multimaterial numsubs:2; m[1] = red; m[2] = blue
        e1.material = m; e1.count = 5; e1.material_cycle = 2)");
    const IGeometryGroup& group = *groups()[0];
    ASSERT_EQ(group.getInstanceCount(), 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(group.getInstance(i).getMaterialSetCount(), 1) << i;
        EXPECT_EQ(materialOf(group.getInstance(i)).name, i % 2 ? u"blue" : u"red") << i;
    }
    // Without a choice every particle has both, by its faces' ids.
    parseSource("m = Multimaterial numsubs:2; m[1] = red; m[2] = blue; e1.material = m");
    EXPECT_EQ(groups()[0]->getInstance(0).getMaterialSetCount(), 2);
}

} // namespace
} // namespace Testing
