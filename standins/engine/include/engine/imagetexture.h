#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/math/pixel.h"

#include <engine/api.h>

namespace Tamrix {

class Image;

namespace Abstract {

/// Wants to know when the image that it holds is no longer that of the file.
class TAMRIXCORE_API ImageTextureObserver {
public:
    /// The file has been read again for somebody else, so the observed image is out of date. On the main thread.
    virtual void onImageChanged() = 0;

protected:
    virtual ~ImageTextureObserver() = default;
};

} // namespace Abstract

/// An image file as it was when it was read. Its pixels never change, so a render that holds it is safe from reloads.
class TAMRIXCORE_API IImageTexture : public Polymorphic {
public:
    virtual const Io::Path& getPath() const = 0;

    virtual bool isLoaded() const = 0;
    /// Why the file could not be read.
    virtual const String& getError() const = 0;

    /// These two are empty unless it is loaded.
    virtual const Image& getImage() const = 0;
    virtual Pixel getResolution() const = 0;

    /// From any thread. An observer removes itself before it goes.
    virtual void addObserver(Abstract::ImageTextureObserver* observer) = 0;
    virtual void removeObserver(Abstract::ImageTextureObserver* observer) = 0;
};

} // namespace Tamrix
