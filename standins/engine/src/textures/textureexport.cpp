#include "tamrixlib/io/xmlwriter.h"

#include <engine/resourcemanager.h>
#include <engine/textureshader.h>

#include <array>

namespace Tamrix {

namespace {

// By the value of the enumerator.
constexpr std::array WRAP_NAMES = {u"none", u"repeat", u"mirror"};
constexpr std::array ENVIRO_NAMES = {u"spherical", u"screen", u"dome", u"cross", u"mirrorBall"};
constexpr std::array INTERPOLATION_NAMES = {u"bilinear", u"bicubic", u"nearest"};

void exportMapping(const UvMapper::Config& mapping, XmlWriterNode& element) {
    element.addChild(u"mapChannel", mapping.mapChannel);
    element.addChild(u"transform", mapping.transform);
    element.addChild(u"wrapModeU", WRAP_NAMES.at(int(mapping.wrapU)));
    element.addChild(u"wrapModeV", WRAP_NAMES.at(int(mapping.wrapV)));
    element.addChild(u"blur", mapping.blur);
    element.addChild(u"enviroMode", ENVIRO_NAMES.at(int(mapping.enviroMode)));
    element.addChild(u"enviroAngle", mapping.enviroAngle);
    if (mapping.enviroMode == UvMapper::EnviroMode::DOME) {
        XmlWriterNode& dome = element.addChild(u"dome");
        dome.addChild(u"origin", mapping.dome.origin);
        dome.addChild(u"radius", mapping.dome.radius);
        dome.addChild(u"cameraHeight", mapping.dome.cameraHeight);
    }
}

void exportRectangle(const String& name, const Optional<TextureShader::Rectangle>& rectangle, XmlWriterNode& element) {
    if (rectangle) {
        element.addChild(name, toStr(rectangle->min) + u' ' + toStr(rectangle->max));
    }
}

} // namespace

Optional<XmlWriterNode> TextureShader::exportMap(IResourceManager& resources) const {
    if (!sampler) {
        return {};
    }
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"Texture");
    element.addChild(u"image", resources.registerImage(config.image->getPath()));
    exportMapping(config.mapping, element.addChild(u"uvMap"));
    exportRectangle(u"crop", config.crop, element);
    exportRectangle(u"place", config.place, element);
    element.addChild(u"interpolation", INTERPOLATION_NAMES.at(int(config.interpolation)));
    element.addChild(u"bumpHeight", config.bumpHeight);
    if (config.gamma > 0.f) {
        element.addChild(u"gamma", config.gamma);
    }
    return element;
}

} // namespace Tamrix
