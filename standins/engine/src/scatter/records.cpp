#include <engine/scatter.h>

#include <algorithm>
#include <cstring>

namespace Tamrix::Scatter {

DistributionTriangle::DistributionTriangle(const DistributionTriangle& other) {
    *this = other;
}

DistributionTriangle::DistributionTriangle(DistributionTriangle&& other) noexcept {
    *this = std::move(other);
}

DistributionTriangle& DistributionTriangle::operator=(const DistributionTriangle& other) {
    if (this != &other) {
        std::copy_n(other.positions, 3, positions);
        std::copy_n(other.normals, 3, normals);
        std::copy_n(other.tangents, 3, tangents);
        resizeUvws(other.uvwCount);
        std::copy_n(other.uvws, other.uvwCount, uvws);
        materialId = other.materialId;
    }
    return *this;
}

DistributionTriangle& DistributionTriangle::operator=(DistributionTriangle&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    std::copy_n(other.positions, 3, positions);
    std::copy_n(other.normals, 3, normals);
    std::copy_n(other.tangents, 3, tangents);
    materialId = other.materialId;
    release();
    if (other.uvws == other.inlineUvws) {
        std::copy_n(other.inlineUvws, other.uvwCount, inlineUvws);
        uvwCount = other.uvwCount;
    } else {
        // The block changes hands; the other triangle is left with its empty inline storage.
        uvws = other.uvws;
        uvwCount = other.uvwCount;
        uvwCapacity = other.uvwCapacity;
        other.uvws = other.inlineUvws;
        other.uvwCapacity = INLINE_UVW_COUNT;
    }
    other.uvwCount = 0;
    return *this;
}

DistributionTriangle::~DistributionTriangle() {
    release();
}

void DistributionTriangle::resizeUvws(const int count) {
    if (count > uvwCapacity) {
        release();
        uvws = new UvwEntry[count];
        uvwCapacity = count;
    }
    uvwCount = std::max(count, 0);
}

void DistributionTriangle::release() {
    if (uvws != inlineUvws) {
        delete[] uvws;
        uvws = inlineUvws;
        uvwCapacity = INLINE_UVW_COUNT;
    }
    uvwCount = 0;
}

} // namespace Tamrix::Scatter
