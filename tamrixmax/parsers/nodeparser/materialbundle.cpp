#include "tamrixmax/parsers/nodeparser/materialbundle.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace Tamrix {
namespace {

constexpr float LEVEL_TOLERANCE = 1e-4f;

std::weak_ordering compareLevels(const float a, const float b) {
    return std::abs(a - b) <= LEVEL_TOLERANCE ? std::weak_ordering::equivalent : std::weak_order(a, b);
}

/// Chains comparisons: the first that tells two things apart decides.
std::weak_ordering firstDifference(const std::initializer_list<std::weak_ordering> orders) {
    const auto decisive = std::ranges::find_if(orders, [](const std::weak_ordering order) { return order != 0; });
    return decisive == orders.end() ? std::weak_ordering::equivalent : *decisive;
}

std::weak_ordering compareSizes(const Optional<DisplacementSize>& a, const Optional<DisplacementSize>& b) {
    if (!a || !b) {
        return a.hasValue() <=> b.hasValue();
    }
    return firstDifference({a->sizeType <=> b->sizeType, std::weak_order(a->size, b->size)});
}

std::weak_ordering compareStates(const ObjState& a, const ObjState& b) {
    const auto switches = [](const ObjState& state) {
        return std::tie(state.visibleDirectly, state.visibleInReflections, state.visibleInRefractions,
                        state.visibleToGi);
    };
    return firstDifference({switches(a) <=> switches(b), std::weak_order(a.visibility, b.visibility)});
}

/// What equal numbers tell of the fields that `compareRequests` orders by, for requests of one key: the many nodes of
/// one material mostly ask alike, which plain comparisons tell sooner than the ordering does.
bool askAlike(const MaterialRequest& a, const MaterialRequest& b) {
    const ObjState& x = a.objState;
    const ObjState& y = b.objState;
    return a.overrideColor.r == b.overrideColor.r && a.overrideColor.g == b.overrideColor.g &&
           a.overrideColor.b == b.overrideColor.b && !a.displacement.map && !b.displacement.map &&
           x.visibleDirectly == y.visibleDirectly && x.visibleInReflections == y.visibleInReflections &&
           x.visibleInRefractions == y.visibleInRefractions && x.visibleToGi == y.visibleToGi &&
           x.visibility == y.visibility;
}

} // namespace

std::weak_ordering compareDisplacement(const DisplacementSettings& a, const DisplacementSettings& b) {
    if (!a.map || a.map != b.map) {
        return std::compare_three_way()(a.map, b.map);
    }
    const auto modes = [](const DisplacementSettings& settings) {
        return std::tie(settings.flagA, settings.flagB, settings.vectorMode, settings.uvwChannel, settings.vectorFlag);
    };
    return firstDifference({
        compareLevels(a.minimum, b.minimum),
        compareLevels(a.maximum, b.maximum),
        std::weak_order(a.waterLevel, b.waterLevel),
        modes(a) <=> modes(b),
        std::weak_order(a.amountScale, b.amountScale),
        compareSizes(a.sizeOverride, b.sizeOverride),
    });
}

std::weak_ordering compareDisplacement(const ArrayView<const MaterialRequest> a,
                                       const ArrayView<const MaterialRequest> b) {
    if (a.isEmpty() || b.isEmpty()) {
        return a.size() <=> b.size();
    }
    // Material ids go on past both lists. Two repeating sequences that agree this far agree for ever.
    const std::int64_t decisive = a.size() + b.size() - std::gcd(a.size(), b.size());
    for (std::int64_t slot = 0; slot < decisive; ++slot) {
        const auto order = compareDisplacement(a[slot % a.size()].displacement, b[slot % b.size()].displacement);
        if (order != 0) {
            return order;
        }
    }
    return std::weak_ordering::equivalent;
}

std::weak_ordering compareRequests(const MaterialRequest& a, const MaterialRequest& b) {
    // Nearly always this settles it.
    if (a.keyObject != b.keyObject) {
        return std::less()(a.keyObject, b.keyObject) ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    if (askAlike(a, b)) {
        return std::weak_ordering::equivalent;
    }
    return firstDifference({
        std::weak_order(a.overrideColor.r, b.overrideColor.r),
        std::weak_order(a.overrideColor.g, b.overrideColor.g),
        std::weak_order(a.overrideColor.b, b.overrideColor.b),
        compareDisplacement(a.displacement, b.displacement),
        compareStates(a.objState, b.objState),
    });
}

std::weak_ordering compareRequests(const ArrayView<const MaterialRequest> a, const ArrayView<const MaterialRequest> b) {
    return std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const MaterialRequest& x, const MaterialRequest& y) { return compareRequests(x, y); });
}

bool MaterialRequestOrder::operator()(const MaterialRequest& a, const MaterialRequest& b) const {
    return std::is_lt(compareRequests(a, b));
}

} // namespace Tamrix
