#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/imageio.h"

namespace Tamrix::SceneFile {
namespace {

BitmapImpl<Rgb, 0> readLensImage(const FileReading& reading, const XmlReaderNode& camera, const String& name,
                                 const bool needed) {
    const XmlReaderNode* const element = camera.getChild(name);
    if (!element) {
        if (needed) {
            fail(camera, u"\"" + name + u"\" is missing");
        }
        return {};
    }
    const String file = element->getValue().trimmed();
    if (file.isEmpty()) {
        fail(*element, u"names no file");
    }
    const Io::Path named(file);
    BitmapImpl<Rgb, COLUMN_ORDER> colors;
    BitmapImpl<float, COLUMN_ORDER> alphas;
    try {
        loadImage(named.isAbsolute() ? named : reading.maps.folder / named, colors, &alphas);
    } catch (const Exception& fault) {
        fail(*element, u"the picture " + named.shownStr() + u" cannot be read: " + fault.getMessage());
    }
    if (colors.width() > LARGEST_SIDE || colors.height() > LARGEST_SIDE || colors.isEmpty()) {
        fail(*element,
             u"the picture " + named.shownStr() + u" must have from 1 to " + toStr(LARGEST_SIDE) + u" pixels a side");
    }
    BitmapImpl<Rgb, 0> pixels(colors.size());
    for (int y = 0; y < colors.height(); ++y) {
        for (int x = 0; x < colors.width(); ++x) {
            const Pixel at(x, y);
            pixels[at] = colors[at].withAlpha(alphas.isEmpty() ? 1.f : alphas[at]);
        }
    }
    return pixels;
}

/// The bokeh and distortion pictures, read again from the files beside the scene file that they name.
void readLensImages(const FileReading& reading, const XmlReaderNode& element, CameraData& camera) {
    readField(element, u"bokehImageAffectsExposure", camera.bokehImageAffectsExposure);
    camera.bokehImage = readLensImage(reading, element, u"bokehImage", camera.bokehShape == BokehShape::IMAGE);
    camera.distortionImage =
        readLensImage(reading, element, u"distortionImage", camera.distortionKind == DistortionKind::IMAGE);
}

} // namespace

void readCamera(const FileReading& reading, const XmlReaderNode& element, CameraData& camera) {
    if (const Optional<String> name = attributeOf(element, u"name")) {
        camera.name = *name;
    }
#define TAMRIX_READ(field) readField(element, u## #field, camera.field);
    TAMRIX_CAMERA_FIELDS(TAMRIX_READ)
#undef TAMRIX_READ
    if (const Optional<String> crop = attributeOf(element, u"crop")) {
        const Stack<float> v = readFloats(*crop, 4, describePlace(element) + u"@crop");
        camera.cropMin = Vector2(v[0], v[1]);
        camera.cropMax = Vector2(v[2], v[3]);
    }
    readAnimated(element, u"transform", camera.transform);
    readAnimated(element, u"focusDistance", camera.focusDistance);
    readAnimated(element, u"fieldOfView", camera.fieldOfView);
    readAnimated(element, u"orthoSize", camera.orthoSize);
    if (element.getChild(u"focalLength")) {
        camera.focalLength.emplace();
        readAnimated(element, u"focalLength", *camera.focalLength);
    }
    readLensImages(reading, element, camera);
    if (camera.projectionType == ProjectionType::TEXTURE_BAKE) {
        fail(element, u"a texture bake is not held by scene files");
    }
}

void readSun(const XmlReaderNode& element, Sun& sun) {
#define TAMRIX_READ(field) readField(element, u## #field, sun.field);
    TAMRIX_SUN_FIELDS(TAMRIX_READ)
#undef TAMRIX_READ
    readAttribute(element, u"direction", sun.direction);
    readAttribute(element, u"secondDirection", sun.secondDirection);
    readAttribute(element, u"color", sun.color);
}

} // namespace Tamrix::SceneFile
