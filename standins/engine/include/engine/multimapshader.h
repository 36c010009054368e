#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <engine/api.h>

#include <cstdint>

namespace Tamrix {

/// What the owner of a multi-map hands through to its slots for one evaluation.
struct MapEvalData {
    /// The owner's own context, opaque to the engine.
    void* hostContext = nullptr;
};

/// One input of a multi-map: a map of the owner's, or a colour.
class TAMRIXCORE_API MultiMapSlot : public Polymorphic {
public:
    /// The alpha is in the fourth lane.
    virtual Rgb evalColor(const MapEvalData& data) const = 0;
    virtual float evalMono(const MapEvalData& data) const = 0;
    virtual Dir evalBump(const MapEvalData& data) const = 0;
    virtual bool hasTexmap() const = 0;
    /// The colour that stands for the slot in the average of all slots.
    virtual Rgb getColor() const = 0;
};

/// Picks one of its slots by a number that the owner derives from the shaded point, and varies the result by that
/// number too. Evaluation is const and allocates nothing, on any number of threads.
class TAMRIXCORE_API MultiMapShader {
public:
    using SlotExporter = Function<void(const MultiMapSlot& slot, float frequency, XmlWriterNode& element)>;

    /// Up to 1: how far the hue may move around its circle either way, as a share of half of it.
    float hueRandomization = 0.f;
    /// Up to 1: how far the midtones may be darkened or lightened.
    float gammaRandomization = 0.f;
    /// The range of the share of the slots' average colour that is mixed in.
    float mixMin = 0.f;
    float mixMax = 0.f;

    /// With frequencies a slot is chosen at random, each in proportion to its frequency; without, the number is the
    /// slot's index, counted round.
    void initialize(Stack<SharedPtr<MultiMapSlot>> slots, Optional<Stack<float>> frequencies);
    /// Replaces one slot, keeping the frequencies and the average colour.
    void updateSlot(int index, SharedPtr<MultiMapSlot> slot);

    int getSlotCount() const { return slots.size(); }
    /// Null without slots.
    const MultiMapSlot* chooseSlot(std::uint64_t hash) const;

    Rgb evalColor(const MapEvalData& data, std::uint64_t hash) const;
    float evalMono(const MapEvalData& data, std::uint64_t hash) const;
    Dir evalBump(const MapEvalData& data, std::uint64_t hash) const;

    /// The element "map" of class "MultiMap"; each slot goes into its "slots" child through the exporter.
    XmlWriterNode exportMap(const SlotExporter& exportSlot) const;

private:
    /// Hue, gamma and tint, each by its own number from the hash.
    Rgb randomize(Rgb color, std::uint64_t hash) const;

    Stack<SharedPtr<MultiMapSlot>> slots;
    Stack<float> frequencies;
    /// Of the frequencies, for the random choice; empty when the number is the index.
    Stack<float> cumulative;
    Rgb averageColor;
};

} // namespace Tamrix
