// A final render keeps the host alive, so anything can happen to it at any moment.

#include "tamrixlib/thread/mainthread.h"
#include "tamrixmax/core/drivercodes.h"
#include "tests/support/gui/pump.h"
#include "tests/tamrixmax/parser/parsertest.h"

#include <engine/statistics.h>
#include <host/material.h>
#include <host/shadecontext.h>
#include <host/stdmaterials.h>

#include <future>
#include <random>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// Counts the steps of one phase of a render, on whichever threads they are taken, and acts at one of them.
class Tripwire {
public:
    void arm(const int step, std::function<void()> newAction = {}) {
        steps = 0;
        target = step;
        action = std::move(newAction);
    }

    void step() {
        if (steps++ == target) {
            action();
        }
    }

    int getSteps() const { return steps; }

private:
    std::atomic<int> steps = 0;
    int target = -1;
    std::function<void()> action;
};

/// A triangle that takes its step where the parser does not hold the host's lock.
class WiredObject final : public MadeObject<> {
public:
    explicit WiredObject(Tripwire& wire) : MadeObject([](Mesh& mesh, TimeValue) { addTriangle(mesh); }), wire(wire) {}

    int IsRenderable() override {
        wire.step();
        return TRUE;
    }

private:
    Tripwire& wire;
};

/// Shades by the node's wire colour, and so needs the node for as long as the render runs.
class WiredMap final : public Texmap {
public:
    explicit WiredMap(Tripwire& wire) : wire(wire) {}

    AColor EvalColor(ShadeContext& context) override {
        wire.step();
        return Color(context.Node()->GetWireColor());
    }
    Point3 EvalNormalPerturb(ShadeContext&) override { return {}; }
    void Update(TimeValue, Interval&) override {}
    void Reset() override {}
    Interval Validity(TimeValue) override { return FOREVER; }
    RefTargetHandle Clone(RemapDir&) override { return new WiredMap(wire); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

private:
    Tripwire& wire;
};

int countHostObjects() {
    const TargetLock newest(new INode);
    int count = 0;
    for (AnimHandle handle = Animatable::GetHandleByAnim(newest.get()); handle > 0; --handle) {
        count += Animatable::GetAnimByHandle(handle) != nullptr;
    }
    return count;
}

class Interruptions : public RenderTest {
protected:
    Interruptions() {
        request.width = request.height = 16;
        request.keepOpen = false;
        buildScene();
        parse.arm(-1);
        pass.arm(-1);
        whole = render();
        parseSteps = parse.getSteps();
        passSteps = pass.getSteps();
    }

    void buildScene() {
        script(R"(
            renderers.current = TamrixRenderer(); r = renderers.current
            r.main_passLimit = 2; r.bg_color = color 255 255 255
            (maxOps.getCurRenderElementMgr()).addRenderElement (TShading_Albedo())
            Sphere name:"ball" radius:40 segs:8 wirecolor:(color 200 100 50) material:(Standardmaterial())
            for i = 1 to 8 do Box pos:[25*i-112,-70,0] material:(TamrixMtl texmapDiffuse:(Checker()))
            viewport.setCamera (Freecamera name:"camera" pos:[0,0,200]))");
        node(u"ball").GetMtl()->SetSubTexmap(ID_DI, new WiredMap(pass));
        for (int i = 0; i < 24; ++i) {
            INode* triangle = ip->CreateObjectNode(new WiredObject(parse));
            triangle->SetNodeTM(0, ScaleMatrix({6.f, 20.f, 1.f}) * TransMatrix({6.f * float(i) - 72.f, 50.f, 0.f}));
            triangle->SetWireColor(RGB(10 * i, 0, 0));
        }
    }

    /// Has the host handle a message while the thread that trips the wire is in the middle of its work.
    static std::function<void()> asMessage(const std::function<void()>& handle) {
        return [handle] {
            const auto begun = std::make_shared<std::promise<void>>();
            Utils::executeInMainThread([=] {
                begun->set_value();
                handle();
            });
            begun->get_future().wait();
        };
    }

    /// False when the render fails.
    bool renderWith(Tripwire& wire, const int step, const std::function<void()>& action) {
        wire.arm(step, action);
        bool succeeded = true;
        try {
            last = render();
        } catch (const HostStandin::HostError&) {
            succeeded = false;
        }
        EXPECT_GT(wire.getSteps(), step);
        wire.arm(-1);
        return succeeded;
    }

    void deleteAllNodes() const {
        while (INode* child = ip->GetRootNode()->GetChildNode(0)) {
            ip->DeleteNode(child);
        }
    }

    Tripwire parse;
    Tripwire pass;
    int parseSteps = 0;
    int passSteps = 0;
    Picture whole;
    Picture last;
};

TEST_F(Interruptions, AfterAStopOrAnAbortAtAnyMomentTheNextRenderIsTheSame) {
    struct Ending {
        const char* name;
        std::function<void()> action;
        bool keepsPicture;
    };
    ICore& engine = core();
    const Ending endings[] = {
        {"stop", [&] { engine.stop(); }, true},
        {"abort", [&] { engine.abort(); }, false},
        {"stop from the message loop", asMessage(TamrixMax::stopActiveRender), true},
        {"failure", [] { throw std::runtime_error("out of paint"); }, false},
    };

    const int objectsBefore = countHostObjects();
    std::mt19937 random(1);
    for (int round = 0; round < 48; ++round) {
        const Ending& ending = endings[round % std::size(endings)];
        const bool inParse = random() % 2;
        const int step = int(random() % (inParse ? parseSteps : passSteps));
        SCOPED_TRACE(testing::Message() << ending.name << " at step " << step << (inParse ? " of parsing" : ""));

        EXPECT_EQ(renderWith(inParse ? parse : pass, step, ending.action), ending.keepsPicture);
        EXPECT_FALSE(engine.getStatistics().getRenderState().running);
        ASSERT_TRUE(render() == whole);
    }
    pumpPending();
    EXPECT_EQ(countHostObjects(), objectsBefore);
}

TEST_F(Interruptions, NodesThatAreDeletedMeanwhileStayInThePictureAndGoWithTheRender) {
    for (Tripwire* wire : {&parse, &pass}) {
        const AnimHandle ball = Animatable::GetHandleByAnim(&node(u"ball"));
        EXPECT_TRUE(renderWith(*wire, 0, asMessage([this] { deleteAllNodes(); })));
        EXPECT_TRUE(last == whole);
        EXPECT_EQ(Animatable::GetAnimByHandle(ball), nullptr);
        ip->FileReset();
        buildScene();
    }
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Interruptions, AMaterialCanBeReplacedMeanwhileAlsoWhenItsMapsAreNotCloned) {
    settings().set(Prop::CLONE_TEXMAPS, false);
    EXPECT_TRUE(renderWith(pass, 0, asMessage([this] { node(u"ball").SetMtl(nullptr); })));
    EXPECT_TRUE(last == whole);
}

TEST_F(Interruptions, AResetFailsAParseAndStopsAPass) {
    const auto reset = asMessage([this] { ip->FileReset(); });
    EXPECT_FALSE(renderWith(parse, 0, reset));
    EXPECT_THAT(reports(), ElementsAre(isError(DriverCode::RENDER_FAILED, "The scene was closed")));

    buildScene();
    EXPECT_TRUE(renderWith(pass, passSteps / 2, reset));

    buildScene();
    EXPECT_TRUE(render() == whole);
    EXPECT_THAT(reports(), IsEmpty());
}

} // namespace
} // namespace Testing
