#include <hairfur/bridge.h>
#include <hairfur/scratchfile.h>

#include "standins/vendors/src/bytereader.h"

#include <host/lifecycle.h>
#include <host/wholefile.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace HairFur {
namespace {

struct Strand {
    std::uint32_t first = 0;
    std::uint32_t end = 0;
    float rootColor[3] = {};
    float tipColor[3] = {};
    float opacity = 0.f;
    float glossiness = 0.f;
    float specular = 0.f;
};

class Hair final : public IHair {
public:
    /// False for a file that is not whole or not of the format.
    bool read(const std::vector<BYTE>& bytes) {
        Vendors::ByteReader reader(bytes);
        std::uint32_t version = 0;
        std::uint32_t strandCount = 0;
        std::uint32_t pointCount = 0;
        std::int32_t channelCount = 0;
        if (!reader.skipMagic(HairFurScratch::MAGIC) || !reader.get(version) || version != HairFurScratch::VERSION ||
            !reader.get(strandCount) || !reader.get(pointCount) || !reader.get(channelCount) || channelCount < 0 ||
            channelCount > 99) {
            return false;
        }
        const std::size_t strandBytes = 8 + 4 * (HairFurScratch::STRAND_FLOATS + 3 * std::size_t(channelCount));
        if (reader.remaining() / strandBytes < strandCount ||
            (reader.remaining() - strandCount * strandBytes) / 12 != pointCount ||
            (reader.remaining() - strandCount * strandBytes) % 12 != 0) {
            return false;
        }
        strands.resize(strandCount);
        rootWidths.resize(strandCount);
        tipWidths.resize(strandCount);
        coordinates.resize(std::size_t(strandCount) * std::size_t(channelCount) * 3);
        for (std::uint32_t s = 0; s < strandCount; ++s) {
            Strand& strand = strands[s];
            reader.get(strand.first);
            reader.get(strand.end);
            for (float& value : strand.rootColor) {
                reader.get(value);
            }
            for (float& value : strand.tipColor) {
                reader.get(value);
            }
            reader.get(strand.opacity);
            reader.get(strand.glossiness);
            reader.get(strand.specular);
            reader.get(rootWidths[s]);
            reader.get(tipWidths[s]);
            for (int c = 0; c < 3 * channelCount; ++c) {
                reader.get(coordinates[std::size_t(s) * std::size_t(3 * channelCount) + std::size_t(c)]);
            }
            if (strand.first > strand.end || strand.end > pointCount) {
                return false;
            }
        }
        points.resize(std::size_t(pointCount) * 3);
        for (float& value : points) {
            reader.get(value);
        }
        widths.rootWidths = rootWidths.data();
        widths.tipWidths = tipWidths.data();
        mapping.channelCount = static_cast<signed char>(channelCount);
        mapping.coordinates = coordinates.data();
        return reader.atEnd();
    }

    const HairWidths* GetWidths() override { return &widths; }
    const HairMapping* GetMapping() override { return &mapping; }
    int GetPointCount() override { return int(points.size() / 3); }
    void GetPoint(const int point, float& x, float& y, float& z) override {
        x = points[3 * std::size_t(point)];
        y = points[3 * std::size_t(point) + 1];
        z = points[3 * std::size_t(point) + 2];
    }
    int GetStrandCount() override { return int(strands.size()); }
    void GetPointRange(const int strand, int& first, int& end) override {
        first = int(strands[std::size_t(strand)].first);
        end = int(strands[std::size_t(strand)].end);
    }
    void GetRootColor(const int strand, float& r, float& g, float& b) override {
        const float* const colour = strands[std::size_t(strand)].rootColor;
        r = colour[0];
        g = colour[1];
        b = colour[2];
    }
    void GetTipColor(const int strand, float& r, float& g, float& b) override {
        const float* const colour = strands[std::size_t(strand)].tipColor;
        r = colour[0];
        g = colour[1];
        b = colour[2];
    }
    float GetGlossiness(const int strand) override { return strands[std::size_t(strand)].glossiness; }
    float GetSpecular(const int strand) override { return strands[std::size_t(strand)].specular; }
    float GetOpacity(const int strand) override { return strands[std::size_t(strand)].opacity; }

private:
    std::vector<Strand> strands;
    std::vector<float> rootWidths;
    std::vector<float> tipWidths;
    std::vector<float> coordinates;
    std::vector<float> points;
    HairWidths widths{};
    HairMapping mapping{};
};

class HairStack final : public IHairStack {
public:
    explicit HairStack(std::unique_ptr<Hair> hair) : hair(std::move(hair)) {}

    void Release(const int deleteStack) override {
        if (deleteStack == 1) {
            delete this;
        }
    }
    IHair* GetHair(const int index) override { return index == 0 ? hair.get() : nullptr; }

private:
    ~HairStack() = default;

    std::unique_ptr<Hair> hair;
};

} // namespace
} // namespace HairFur

HairFur::IHairStack* LoadMaxHairFur(const char* const path) {
    std::unique_ptr<HairFur::Hair> hair;
    if (path) {
        try {
            const std::vector<BYTE> bytes = HostStandin::readWholeFile(MSTR::FromUTF8(path));
            hair = std::make_unique<HairFur::Hair>();
            if (!hair->read(bytes)) {
                hair.reset();
            }
        } catch (const HostStandin::HostError&) {
            // A file that cannot be read gives no hair, as one that is not of the format.
        }
    }
    return new HairFur::HairStack(std::move(hair));
}
