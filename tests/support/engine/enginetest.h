#pragma once

#include "tests/support/engine/picture.h"
#include "tests/support/engine/shapes.h"

#include <engine/camera.h>
#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/logger.h>
#include <engine/scene.h>
#include <engine/settings.h>

#include <mutex>
#include <string>
#include <vector>

namespace Testing {

/// Keeps the texts of what the engine logs, from any thread.
class RecordingLogger final : public Tamrix::Abstract::Logger {
public:
    void log(const Tamrix::LogRecord& record) override;
    /// Those since the last call.
    std::vector<std::string> take();

private:
    std::mutex lock;
    std::vector<std::string> texts;
};

/// A fresh engine instance with an empty, black scene. Its camera is orthographic and looks down on the origin from
/// a height of 10; it sees from -2 to 2 in X and Y, on 16 by 16 unfiltered pixels.
class EngineTest : public testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    EngineTest();

    /// Each makes a group of its own.
    Tamrix::IInstance& addBall(const Tamrix::Abstract::MtlData& material,
                               const Tamrix::AnimatedType<Tamrix::AffineTm>& transform = {}, INode* node = nullptr);
    Tamrix::IInstance& addSquare(const Tamrix::Abstract::MtlData& material,
                                 const Tamrix::AnimatedType<Tamrix::AffineTm>& transform = {}, INode* node = nullptr);

    static Tamrix::IInstance& addInstance(Tamrix::IGeometryGroup& group, const Tamrix::Abstract::MtlData& material,
                                          const Tamrix::AnimatedType<Tamrix::AffineTm>& transform = {},
                                          INode* node = nullptr);
    static void setMaterials(Tamrix::IInstance& instance, Tamrix::IMaterialSet set);

    /// Through `camera`, with so many paths per pixel.
    Picture render(int paths = 16);
    Picture getChannel(int channel, Tamrix::Flags<Tamrix::ImageFlag> flags = {}) const;

    const Tamrix::SharedPtr<Tamrix::MemorySettings> settings;
    const Tamrix::SharedPtr<RecordingLogger> log;
    const Tamrix::SharedPtr<Tamrix::ICore> core;
    Tamrix::IScene& scene;
    Tamrix::IFrameBuffer& frameBuffer;
    Tamrix::CameraData camera;
};

} // namespace Testing
