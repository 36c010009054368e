#pragma once

#include "tamrixlib/containers/array.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <engine/excludednodes.h>
#include <engine/map.h>
#include <engine/sun.h>

#include <map>

namespace Tamrix {

/// What a map has at hand while it describes itself for an exported scene file.
class TAMRIXCORE_API IResourceManager : public Polymorphic {
public:
    /// Fills the element with the description of the value.
    virtual void exportColorOrMap(const ColorOrMap& value, XmlWriterNode& element, int flags = 0) = 0;

    /// Has the image file go with the scene file, and answers the text by which a description refers to it.
    virtual String registerImage(const Io::Path& path) = 0;

    /// Takes the content of a data file at once, since the file may go as soon as this returns, and answers the text
    /// by which a description refers to it. Throws when the file cannot be read whole.
    virtual String registerDataFile(const Io::Path& path) = 0;

    /// The sun of the scene that is written, which a sky describes itself with; the default sun where there is none.
    virtual const SunParamsSharedWithSky& getSun() const;

    /// The text by which a description names a node of the scene, by default its address; nothing for a node that
    /// what is written leaves out.
    virtual Optional<String> referToNode(const INode* node);

    /// Called by a description that reads the meshes' own tables of edges, as the fast rounding of edges does, so
    /// that the scene file carries them beside the meshes. By default nothing keeps them.
    virtual void requireEdgeTables() {}
};

/// The resources of one exported scene file. A value becomes its constant as text or, with a map that can be
/// exported, that map's element; an image is referred to from the scene file's folder.
class TAMRIXCORE_API ResourceManager final : public IResourceManager {
public:
    explicit ResourceManager(Io::Path sceneFile, const SunParamsSharedWithSky& sun = {})
        : sceneFile(std::move(sceneFile)), sun(sun) {}

    void exportColorOrMap(const ColorOrMap& value, XmlWriterNode& element, int flags = 0) override;
    String registerImage(const Io::Path& path) override;
    String registerDataFile(const Io::Path& path) override;
    const SunParamsSharedWithSky& getSun() const override { return sun; }

    /// Nodes are named by the numbers that the scene file gives them; without numbers, by their addresses.
    void setNodeNumbers(Function<Optional<int>(const INode*)> numberOf) { nodeNumbers = std::move(numberOf); }
    Optional<String> referToNode(const INode* node) override;
    void requireEdgeTables() override { edgeTablesRequired = true; }
    /// Whether a description written so far reads the meshes' tables of edges.
    bool requiresEdgeTables() const { return edgeTablesRequired; }

    /// The files, by the text that refers to them.
    const std::map<String, Io::Path>& getImages() const { return images; }
    /// The content of each data file, by the text that refers to it, which is beside the scene file.
    const std::map<String, Array<std::uint8_t>>& getDataFiles() const { return dataFiles; }

private:
    const Io::Path sceneFile;
    const SunParamsSharedWithSky sun;
    Function<Optional<int>(const INode*)> nodeNumbers;
    std::map<String, Io::Path> images;
    std::map<String, Array<std::uint8_t>> dataFiles;
    bool edgeTablesRequired = false;
};

} // namespace Tamrix
