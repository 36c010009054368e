#include "tests/support/engine/enginetest.h"

#include <engine/library.h>
#include <engine/logger.h>

using namespace Tamrix;

namespace Testing {

void RecordingLogger::log(const LogRecord& record) {
    const std::scoped_lock guard(lock);
    texts.emplace_back(record.text.toUtf8().cStr());
}

std::vector<std::string> RecordingLogger::take() {
    const std::scoped_lock guard(lock);
    return std::exchange(texts, {});
}

void EngineTest::SetUpTestSuite() {
    Library::initialize({u"Tests"});
}

void EngineTest::TearDownTestSuite() {
    Library::shutdown();
}

EngineTest::EngineTest()
    : settings(makeShared<MemorySettings>()),
      log(makeShared<RecordingLogger>()),
      core(Library::createCore(u"Main", settings, log)),
      scene(core->getScene()),
      frameBuffer(core->getFrameBuffer()) {
    settings->set(Prop::IMAGE_FILTER_TYPE, 0);
    camera.createOrtho(lookAt(Pos(0.f, 0.f, 10.f), Pos::ZERO, Dir::UNIT_Y), 4.f);
    frameBuffer.setSize(Pixel(16, 16));
}

IInstance& EngineTest::addBall(const Abstract::MtlData& material, const AnimatedType<AffineTm>& transform,
                               INode* node) {
    IGeometryGroup& group = scene.getGeometryGroup(-1);
    group.addPrimitive(SphereData());
    return addInstance(group, material, transform, node);
}

IInstance& EngineTest::addSquare(const Abstract::MtlData& material, const AnimatedType<AffineTm>& transform,
                                 INode* node) {
    IGeometryGroup& group = scene.getGeometryGroup(-1);
    Testing::addSquare(group);
    return addInstance(group, material, transform, node);
}

IInstance& EngineTest::addInstance(IGeometryGroup& group, const Abstract::MtlData& material,
                                   const AnimatedType<AffineTm>& transform, INode* node) {
    IInstance& instance = group.addInstance(transform, node, nullptr);
    instance.addMaterialSet({.material = material.createMaterial()});
    return instance;
}

void EngineTest::setMaterials(IInstance& instance, IMaterialSet set) {
    instance.removeMaterialSets();
    instance.addMaterialSet(std::move(set));
}

Picture EngineTest::render(const int paths) {
    const int passes = std::min(paths, 2);
    settings->set(Prop::PASS_LIMIT, passes);
    settings->set(Prop::GI_AA_BALANCE, paths / passes);
    core->beginRender();
    scene.setCamera(camera);
    core->render();
    core->endRender();
    return getChannel(BEAUTY_CHANNEL);
}

Picture EngineTest::getChannel(const int channel, const Flags<ImageFlag> flags) const {
    return {frameBuffer.getImage(channel, flags)};
}

} // namespace Testing
