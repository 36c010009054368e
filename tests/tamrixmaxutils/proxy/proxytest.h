#pragma once

#include "tamrixmaxutils/proxy/proxy.h"
#include "tests/support/render/rendertest.h"

#include "tamrixlib/io/vfs.h"

#include <engine/meshfile.h>

#include <host/node.h>

namespace Testing {

/// A square of two triangles that rises by `rise` units per sample, with UVs in channel 1, a normal along +Z and the
/// material ids 1 and 2.
class SquareSamples : public Tamrix::Io::Abstract::Mesh {
public:
    int samples = 1;
    float rise = 1.f;
    /// Half the width of the square.
    float scale = 1.f;
    float unitsPerMeter = -1.f;
    bool changing = false;
    /// The samples from here on have one triangle more.
    int growAt = -1;

    std::int64_t getStartTime() const override { return 0; }
    std::int64_t getSampleDuration() const override { return 33333; }
    int getSampleCount() const override { return samples; }
    bool readSample(int sample, Tamrix::Io::Abstract::MeshSnapshot& snapshot) override;
    std::pair<Tamrix::Float4, Tamrix::Float4> getBoundingBox(int sample) override;
    bool getPointCloud(int, Tamrix::Stack<Tamrix::Pos>&, float) override { return false; }
    Tamrix::String getOriginalObjectName() const override { return u"Square"; }
    Tamrix::String getOriginalMaterialName() const override { return u"Tiles"; }
    float getUnitsPerMeter() const override { return unitsPerMeter; }
    bool hasChangingTopology() const override { return changing; }
};

/// Writes the samples to a new file and answers its path.
MSTR writeProxyFile(SquareSamples& samples, const MCHAR* name = u"square.tgeo");

class ProxyTest : public RenderTest {
protected:
    /// A node "Prox" showing the file.
    Tamrix::Proxy& createProxy(const MSTR& path);
    Tamrix::Proxy& proxyOf(INode& node) const { return dynamic_cast<Tamrix::Proxy&>(*node.GetObjectRef()); }
};

} // namespace Testing
