#include "tests/tamrixmaxutils/proxy/proxytest.h"

#include "tamrixmaxshared/conversions.h"
#include "tests/support/host/hosttest.h"

#include "tamrixlib/common/exception.h"

using namespace Tamrix;

namespace Testing {

bool SquareSamples::readSample(const int sample, Io::Abstract::MeshSnapshot& snapshot) {
    if (sample < 0 || sample >= samples) {
        return false;
    }
    const float z = rise * float(sample);
    const float s = scale;
    const float corners[4][3] = {{-s, -s, z}, {s, -s, z}, {s, s, z}, {-s, s, z}};
    const Io::StridedView vertices = snapshot.setVertexCount(4);
    const Io::StridedView uvs = snapshot.setMapVertexCount(1, 4);
    for (int i = 0; i < 4; ++i) {
        std::copy_n(corners[i], 3, vertices[i]);
        uvs[i][0] = (corners[i][0] / s + 1.f) / 2.f;
        uvs[i][1] = (corners[i][1] / s + 1.f) / 2.f;
        uvs[i][2] = 0.f;
    }
    const Io::StridedView normals = snapshot.setNormalCount(1);
    normals[0][0] = 0.f, normals[0][1] = 0.f, normals[0][2] = 1.f;
    const int triangles[3][3] = {{0, 1, 2}, {0, 2, 3}, {0, 1, 3}};
    for (int f = 0; f < (growAt >= 0 && sample >= growAt ? 3 : 2); ++f) {
        Io::MeshSnapshotFace face;
        face.materialId = std::uint16_t(f + 1);
        face.setMapFaceCount(2);
        for (int c = 0; c < 3; ++c) {
            face.vertices[c] = triangles[f][c];
            face.getMapFace(1).corners[c] = triangles[f][c];
        }
        snapshot.addFace(face);
    }
    return true;
}

std::pair<Float4, Float4> SquareSamples::getBoundingBox(const int sample) {
    const float z = rise * float(sample);
    return {Float4(-scale, -scale, z, 0.f), Float4(scale, scale, z, 0.f)};
}

MSTR writeProxyFile(SquareSamples& samples, const MCHAR* const name) {
    const MSTR path = scratchPath(name);
    const AutoPtr<Io::Abstract::MeshFile> file =
        Io::Abstract::MeshFile::create(Io::Path(fromMstr(path)), makeShared<Io::SystemVfs>());
    if (!file->write(samples)) {
        throw Exception(file->getErrorText());
    }
    return path;
}

Proxy& ProxyTest::createProxy(const MSTR& path) {
    script("p = TProxy name:\"Prox\"");
    Proxy& proxy = proxyOf(node(u"Prox"));
    proxy.GetParamBlock(0)->SetValue(ProxyParam::FILENAME, 0, path.data());
    return proxy;
}

} // namespace Testing
