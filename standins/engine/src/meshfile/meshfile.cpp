#include "meshfiles.h"

#include "tamrixlib/io/vfs.h"

namespace Tamrix::Io {

namespace {

/// A file of a kind that cannot be read or written here.
class UnsupportedFile : public Abstract::MeshFile {
public:
    explicit UnsupportedFile(const Path& path)
        : errorText("The file " + quoted(path) + " is not a valid mesh file: only .tgeo and .obj files can be read.") {}

    std::int64_t getStartTime() const override { return 0; }
    std::int64_t getSampleDuration() const override { return 0; }
    int getSampleCount() const override { return 0; }
    bool readSample(int, Abstract::MeshSnapshot&) override { return false; }
    std::pair<Float4, Float4> getBoundingBox(int) override { return {Float4(INFINITY), Float4(-INFINITY)}; }
    bool getPointCloud(int, Stack<Pos>&, float) override { return false; }
    String getOriginalObjectName() const override { return {}; }
    String getOriginalMaterialName() const override { return {}; }
    float getUnitsPerMeter() const override { return -1.f; }
    bool hasChangingTopology() const override { return false; }
    bool isValid() const override { return false; }
    bool write(Abstract::Mesh&) override { return false; }
    String getErrorText() const override { return errorText; }

private:
    String errorText;
};

} // namespace

String quoted(const Path& path) {
    return "\"" + path.genericStr() + "\"";
}

AutoPtr<Abstract::MeshFile> Abstract::MeshFile::create(const Path& path, const SharedPtr<VirtualFileSystem>& vfs) {
    const String extension = path.extension().toLowerCaseCopy();
    if (extension == u"tgeo") {
        return openTgeoFile(path, vfs);
    }
    if (extension == u"obj") {
        return openObjFile(path, vfs);
    }
    return makeAuto<UnsupportedFile>(path);
}

} // namespace Tamrix::Io
