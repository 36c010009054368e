#include "tests/support/engine/fixedshadecontext.h"
#include "tests/support/engine/picture.h"
#include "tests/support/lib/imagefiles.h"

#include <engine/textureshader.h>

#include <thread>

using namespace Tamrix;

namespace Testing {
namespace {

/// A row of texels, read without a gamma.
TextureShader::Config rowOf(const std::vector<float>& values) {
    const std::string path = newScratchFolder() + "/row.tga";
    writeTarga(path, int(values.size()), 1, [&](const int x, int) { return Rgb(values[x]).withAlpha(1.f); });
    TextureShader::Config config;
    config.image = TextureShader::getImageTexture(Io::Path(String(path.c_str())));
    config.gamma = 1.f;
    return config;
}

float valueAt(const TextureShader::Config& config, const float u, const float footprint = 0.f) {
    TextureShader shader;
    shader.configure(config);
    const Optional<Rgb> color = shader.eval({u, 0.5f, 0.f}, Dir(footprint));
    return color ? color->g : -1.f;
}

TEST(TextureShader, InterpolatesAndFilters) {
    TextureShader::Config config = rowOf({1.f, 0.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(valueAt(config, 0.125f), 1.f);
    EXPECT_FLOAT_EQ(valueAt(config, 0.1875f), 0.75f);
    EXPECT_FLOAT_EQ(valueAt(config, -3.f), 0.5f) << "across the seam";
    EXPECT_FLOAT_EQ(valueAt(config, 0.125f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(valueAt(config, 0.125f, 100.f), 0.25f);
    config.mapping.blur = 4.f;
    EXPECT_FLOAT_EQ(valueAt(config, 0.125f, 0.125f), 0.5f);
    config.interpolation = TextureShader::Interpolation::BICUBIC;
    EXPECT_FLOAT_EQ(valueAt(config, 0.125f), 2.f / 3.f);
    EXPECT_FLOAT_EQ(valueAt(config, 0.375f), 1.f / 6.f);
    config.interpolation = TextureShader::Interpolation::NEAREST;
    EXPECT_EQ(valueAt(config, 0.24f), 1.f);
}

TEST(TextureShader, NothingBleedsInFromBeyondAnEdgeOrACrop) {
    TextureShader::Config config = rowOf({1.f, 0.f, 0.f, 0.f});
    config.mapping.wrapU = UvMapper::WrapMode::NONE;
    EXPECT_EQ(valueAt(config, 0.f), 1.f);
    EXPECT_EQ(valueAt(config, 1.f), 0.f);
    EXPECT_EQ(valueAt(config, -0.01f), -1.f);
    config.mapping.wrapU = UvMapper::WrapMode::REPEAT;
    config.crop = TextureShader::Rectangle{{0.25f, 0.f}, Vector2::ONE};
    EXPECT_EQ(valueAt(config, 0.f, 10.f), 0.f);
    for (const float wild : {INFINITE_FLOAT, std::nanf("")}) {
        EXPECT_EQ(valueAt(config, wild), -1.f);
        EXPECT_EQ(valueAt(config, 0.5f, wild), 0.f);
    }
    config.place = TextureShader::Rectangle{Vector2(0.5f), Vector2(0.5f)};
    EXPECT_EQ(valueAt(config, 0.5f), -1.f);
}

TEST(TextureShader, ABumpLeansTheNormalDownhill) {
    TextureShader::Config config = rowOf({0.f, 0.2f, 0.4f, 0.6f, 0.8f});
    config.bumpHeight = 0.01f;
    TextureShader shader;
    shader.configure(config);
    FixedShadeContext point;
    point.uv = Vector2(0.5f);
    const Optional<Dir> bump = shader.evalBumpMap(point);
    ASSERT_TRUE(bump);
    EXPECT_TRUE(isNear(Rgb(*bump), {-0.01f, 0.f, 0.f}, 1e-5f));
}

TEST(TextureShader, ThreadsThatAskForOneFileGetOneImage) {
    const Io::Path path{String(writeFourColors().c_str())};
    std::vector<SharedPtr<IImageTexture>> images(4);
    {
        std::vector<std::jthread> threads;
        for (SharedPtr<IImageTexture>& image : images) {
            threads.emplace_back([&] { image = TextureShader::getImageTexture(path); });
        }
    }
    for (const SharedPtr<IImageTexture>& image : images) {
        EXPECT_EQ(image.get(), images.front().get());
    }
}

TEST(UvMapper, KnownDirectionsLandOnKnownPoints) {
    const auto spherical = [](const Dir& direction) {
        return UvMapper::enviroSpherical(direction, 0.f, -PI / 2.f).uvw;
    };
    const UvMapper::Dome dome = {{0.f, 0.f, 5.f}, 100.f, 10.f};
    const auto onDome = [&](const Ray& ray) { return Pos(UvMapper::enviroDomeToSpherical(ray, dome)); };
    const float diagonal = std::sqrt(0.5f);
    const std::pair<Pos, Pos> cases[] = {
        {spherical(-Dir::UNIT_Y), {0.5f, 0.5f, 0.f}},
        {spherical({diagonal, 0.f, diagonal}), {0.75f, 0.75f, 0.f}},
        {UvMapper::enviroCross(Dir::UNIT_Y), {0.375f, 0.5f, 0.f}},
        {UvMapper::enviroCross({diagonal, diagonal, 0.f}), {0.5f, 0.5f, 0.f}},
        {UvMapper::enviroCross({0.f, diagonal, diagonal}), {0.375f, 2.f / 3.f, 0.f}},
        {UvMapper::enviroCross({0.f, diagonal, -diagonal}), {0.375f, 1.f / 3.f, 0.f}},
        {UvMapper::enviroMirrorBall(-Dir::UNIT_Y), {0.5f, 0.5f, 0.f}},
        {UvMapper::enviroMirrorBall(Dir::UNIT_Z), {0.5f, 0.5f + diagonal / 2.f, 0.f}},
        {onDome({{10.f, 0.f, 50.f}, -Dir::UNIT_Z}), {diagonal, 0.f, -diagonal}},
        {onDome({{0.f, 0.f, 15.f}, Dir::UNIT_X}), {1.f, 0.f, 0.f}},
        {onDome({{500.f, 0.f, 15.f}, Dir::UNIT_Y}), {0.f, 1.f, 0.f}},
    };
    for (const auto& [found, expected] : cases) {
        EXPECT_TRUE(isNear(Rgb(found), Rgb(expected), 1e-5f));
    }
}

} // namespace
} // namespace Testing
