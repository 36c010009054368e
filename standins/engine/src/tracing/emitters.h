#pragma once

#include "standins/engine/src/tracing/sampling.h"
#include "standins/engine/src/tracing/surfacecontext.h"

#include <unordered_map>

namespace Tamrix::Engine {

/// A point of a light, as a ray from the receiver would have hit it.
struct EmitterSample {
    Dir direction;
    Hit hit;
};

/// The surfaces that are sampled as lights. Displaced ones are not among them; only paths that hit them find them.
class Emitters {
public:
    explicit Emitters(const Scene& scene);

    bool isEmpty() const { return emitters.isEmpty(); }

    /// `choice` picks the instance. Empty when the point chosen cannot light the receiver.
    Optional<EmitterSample> sample(const Pos& receiver, float choice, PathSample& path) const;

    /// The density, by solid angle at the receiver, with which `sample` gives the point; 0 when it never does.
    float getPdf(const Pos& receiver, const SurfaceContext& point) const;

private:
    struct Emitter {
        const Instance* instance = nullptr;
        Distribution primitives;
    };

    void add(const Instance& instance);

    Stack<Emitter> emitters;
    std::unordered_map<const Instance*, int> indices;
    Distribution choices;
};

} // namespace Tamrix::Engine
