#pragma once

#include "tamrixlib/io/path.h"

#include <engine/map.h>

namespace Tamrix {

/// What a map has at hand while it describes itself for an exported scene file.
class TAMRIXCORE_API IResourceManager : public Polymorphic {
public:
    /// Fills the element with the description of the value.
    virtual void exportColorOrMap(const ColorOrMap& value, XmlWriterNode& element, int flags = 0) = 0;

    /// Has the image file go with the scene file, and answers the text by which a description refers to it.
    virtual String registerImage(const Io::Path& path) = 0;
};

} // namespace Tamrix
