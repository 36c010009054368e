#include "tests/support/host/scenetest.h"
#include "tests/tamrixmaxutils/proxy/proxytest.h"

#include <host/animation.h>
#include <host/triobject.h>
#include <host/units.h>
#include <host/view.h>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = ProxyParam;

TEST_F(ProxyTest, ItRendersTheFilesMeshWithNormalsUvsAndMaterialIds) {
    SquareSamples samples;
    Proxy& proxy = createProxy(writeProxyFile(samples));
    ASSERT_TRUE(proxy.isLoaded()) << (proxy.getFile() ? proxy.getFile()->getErrorText().toStdString() : "no file");
    EXPECT_EQ(proxy.getOriginalObjectName(), String(u"Square"));
    EXPECT_EQ(proxy.getOriginalMaterialName(), String(u"Tiles"));

    const Mesh mesh = renderMeshOf(node(u"Prox"));
    ASSERT_EQ(mesh.getNumVerts(), 4);
    ASSERT_EQ(mesh.getNumFaces(), 2);
    EXPECT_THAT(mesh.verts[2], isNear({1.f, 1.f, 0.f}));
    EXPECT_EQ(mesh.faces[1].getMatID(), 2);
    EXPECT_EQ(mesh.faces[1].v[2], 3u);
    ASSERT_EQ(mesh.getNumMapVerts(1), 4);
    EXPECT_THAT(mesh.mapVerts(1)[2], isNear({1.f, 1.f, 0.f}));
    EXPECT_EQ(mesh.mapFaces(1)[1].t[2], 3u);
    ASSERT_NE(mesh.GetSpecifiedNormals(), nullptr);
    EXPECT_THAT(mesh.GetSpecifiedNormals()->GetNormal(1, 2), isNear({0.f, 0.f, 1.f}));

    Box3 box;
    proxy.GetLocalBoundBox(0, nullptr, nullptr, box);
    EXPECT_THAT(box, isNear(Box3({-1.f, -1.f, 0.f}, {1.f, 1.f, 0.f})));
    int faces = 0, vertices = 0;
    proxy.GetParamBlock(0)->SetValue(Param::PREVIZ_TYPE, 0, ProxyPreviz::FULL_MESH);
    proxy.PolygonCount(0, faces, vertices);
    EXPECT_EQ(faces, 2);
    EXPECT_EQ(vertices, 4);
    EXPECT_TRUE(proxy.GetParamBlock(0)->GetInt(Param::CACHE_IN_RAM)) << "the full mesh keeps it in memory";

    ::Object* const converted = proxy.ConvertToType(0, triObjectClassID);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(static_cast<TriObject*>(converted)->mesh.getNumFaces(), 2);
    converted->DeleteThis();
}

TEST_F(ProxyTest, WithoutAFileItShowsTheIconAndRendersNothing) {
    for (const MCHAR* name : {u"", u"{00000000-0000-0000-0000-000000000000}", u"missing.tgeo"}) {
        SCOPED_TRACE(MSTR(name).ToUTF8());
        Proxy& proxy = createProxy(name);
        EXPECT_FALSE(proxy.isLoaded());
        Box3 box;
        proxy.GetLocalBoundBox(0, nullptr, nullptr, box);
        EXPECT_THAT(box, isNear(Box3({-1.f, -1.f, 0.f}, {1.f, 1.f, 0.2f})));
        int faces = -1, vertices = -1;
        proxy.PolygonCount(0, faces, vertices);
        EXPECT_EQ(faces, 0);
        EXPECT_EQ(vertices, 8);
        EXPECT_EQ(renderMeshOf(node(u"Prox")).getNumFaces(), 0);
        ::Object* const converted = proxy.ConvertToType(0, triObjectClassID);
        EXPECT_EQ(static_cast<TriObject*>(converted)->mesh.getNumFaces(), 0);
        converted->DeleteThis();
        ip->DeleteNode(&node(u"Prox"));
    }
}

TEST_F(ProxyTest, TimeMapsToSamplesByTheAnimationMode) {
    SquareSamples samples;
    samples.samples = 3;
    Proxy& proxy = createProxy(writeProxyFile(samples));
    IParamBlock2& block = *proxy.GetParamBlock(0);
    const struct {
        int mode;
        std::vector<int> samples;
    } cases[] = {
        {ProxyAnimation::REPEAT, {0, 1, 2, 0, 1, 2, 0, 1}},
        {ProxyAnimation::PING_PONG, {0, 1, 2, 2, 1, 0, 0, 1}},
        {ProxyAnimation::FREEZE, {0, 1, 2, 2, 2, 2, 2, 2}},
        {ProxyAnimation::HIDE, {0, 1, 2, -1, -1, -1, -1, -1}},
    };
    for (const auto& [mode, expected] : cases) {
        block.SetValue(Param::ANIMATION_MODE, 0, mode);
        std::vector<int> played;
        for (int i = 0; i < 8; ++i) {
            played.push_back(proxy.mapSampleIndex(i, 0));
        }
        EXPECT_EQ(played, expected) << "mode " << mode;
        EXPECT_EQ(proxy.mapSampleIndex(-1, 0), mode == ProxyAnimation::REPEAT      ? 2
                                               : mode == ProxyAnimation::PING_PONG ? 0
                                               : mode == ProxyAnimation::FREEZE    ? 0
                                                                                   : -1);
    }
}

TEST_F(ProxyTest, RepeatBlendsTheLastSampleIntoTheFirst) {
    SquareSamples samples;
    samples.samples = 4;
    Proxy& proxy = createProxy(writeProxyFile(samples));
    // 33333 microseconds are 159 ticks.
    const float ticksPerSample = proxy.getTicksPerSample(0);
    EXPECT_EQ(ticksPerSample, 159.f);
    const TimeValue halfWay = TimeValue(3.5f * ticksPerSample);
    const SampleMapping mapping = proxy.getSampleMapping(halfWay);
    EXPECT_EQ(mapping.sampleA, 3);
    EXPECT_EQ(mapping.sampleB, 0);
    EXPECT_NEAR(mapping.fraction, 0.5f, 0.01f);
    const Mesh blended = renderMeshOf(node(u"Prox"), halfWay);
    ASSERT_EQ(blended.getNumVerts(), 4);
    EXPECT_NEAR(blended.verts[0].z, 1.5f, 0.02f);
    EXPECT_EQ(proxy.ObjectValidity(halfWay), NEVER) << "blended samples change at every tick";

    proxy.GetParamBlock(0)->SetValue(Param::ANIMATION_SPEED_MULTIPLIER, 0, 0.f);
    EXPECT_EQ(proxy.getSampleMapping(halfWay).sampleA, 0);
    proxy.GetParamBlock(0)->SetValue(Param::ANIMATION_SPEED_MULTIPLIER, 0, -1.f);
    EXPECT_EQ(proxy.getSampleMapping(TimeValue(1.5f * ticksPerSample)).sampleA, 2) << "it plays backwards";
}

TEST_F(ProxyTest, SamplesOfChangingTopologyAreNeverBlended) {
    SquareSamples samples;
    samples.samples = 3;
    samples.changing = true;
    samples.growAt = 1;
    Proxy& proxy = createProxy(writeProxyFile(samples));
    IParamBlock2& block = *proxy.GetParamBlock(0);
    const Mesh between = renderMeshOf(node(u"Prox"), 80);
    EXPECT_EQ(between.getNumFaces(), 2);
    EXPECT_EQ(between.verts[0].z, 0.f);
    EXPECT_EQ(renderMeshOf(node(u"Prox"), 170).getNumFaces(), 3);
    EXPECT_EQ(proxy.ObjectValidity(170), Interval(159, 317));

    block.SetValue(Param::ANIMATION_MODE, 0, ProxyAnimation::HIDE);
    block.SetValue(Param::ANIMATION_OFFSET, 0, 10.f);
    const TimeValue offset = 10 * GetTicksPerFrame();
    EXPECT_EQ(proxy.getSampleMapping(0).sampleA, -1);
    EXPECT_EQ(renderMeshOf(node(u"Prox"), 0).getNumFaces(), 0);
    EXPECT_EQ(proxy.ObjectValidity(0), Interval(TIME_NegInfinity, offset - 1));

    // A render that starts inside the range freezes the ends until it is over.
    proxy.RenderBegin(offset + 10, 0);
    EXPECT_EQ(block.GetInt(Param::ANIMATION_MODE), ProxyAnimation::FREEZE);
    EXPECT_EQ(proxy.getSampleMapping(0).sampleA, 0);
    proxy.RenderEnd(offset + 10);
    EXPECT_EQ(block.GetInt(Param::ANIMATION_MODE), ProxyAnimation::HIDE);
}

TEST_F(ProxyTest, AFileWithoutSamplesHasNoMeshAtAnyTime) {
    SquareSamples samples;
    samples.samples = 0;
    Proxy& proxy = createProxy(writeProxyFile(samples));
    ASSERT_TRUE(proxy.isLoaded());
    for (const TimeValue t : {0, 160, -4800}) {
        const SampleMapping mapping = proxy.getSampleMapping(t);
        EXPECT_EQ(mapping.sampleA, -1);
        EXPECT_EQ(mapping.sampleB, -1);
        EXPECT_EQ(mapping.fraction, 0.f);
        EXPECT_EQ(renderMeshOf(node(u"Prox"), t).getNumFaces(), 0);
    }
    for (const int mode : {ProxyAnimation::REPEAT, ProxyAnimation::PING_PONG, ProxyAnimation::FREEZE}) {
        proxy.GetParamBlock(0)->SetValue(Param::ANIMATION_MODE, 0, mode);
        EXPECT_EQ(proxy.mapSampleIndex(5, 0), -1);
    }
}

TEST_F(ProxyTest, ItRescalesWhenTheUnitsChange) {
    SquareSamples samples;
    samples.unitsPerMeter = 100.f;
    Proxy& proxy = createProxy(writeProxyFile(samples));
    proxy.GetParamBlock(0)->SetValue(Param::PREVIZ_TYPE, 0, ProxyPreviz::FULL_MESH);
    // A new scene is in centimetres, as the file is.
    EXPECT_THAT(renderMeshOf(node(u"Prox")).verts[2], isNear({1.f, 1.f, 0.f}));
    ASSERT_TRUE(SetMasterUnitInfo(UNITS_METERS, 1.f));
    EXPECT_NEAR(proxy.getUnitScale(), 0.01f, 1e-7f);
    EXPECT_THAT(renderMeshOf(node(u"Prox")).verts[2], isNear({0.01f, 0.01f, 0.f}, 1e-6f));
    Box3 box;
    proxy.GetLocalBoundBox(0, nullptr, nullptr, box);
    EXPECT_THAT(box.pmax, isNear({0.01f, 0.01f, 0.f}, 1e-6f));
    SetMasterUnitInfo(UNITS_CENTIMETERS, 1.f);
}

} // namespace
} // namespace Testing
