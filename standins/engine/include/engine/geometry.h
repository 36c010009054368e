#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/matrix.h"
#include "tamrixlib/math/rgb.h"

#include <engine/animated.h>
#include <engine/hair.h>
#include <engine/primitives.h>
#include <engine/volumefractal.h>
#include <functional>

class INode;

namespace Tamrix {

class IGeometryGroup;
struct IMaterialSet;

namespace Abstract {

/// What the application keeps with an instance. Read on all render threads at once.
class TAMRIXCORE_API InstanceData : public Polymorphic {
public:
    /// The same from render to render: the seed of whatever varies by instance.
    virtual std::uint64_t getInstanceHash() const = 0;
    virtual int getObjectId() const = 0;
    /// The colour that the application draws the instance in, which the wire-colour element shows.
    virtual const Rgb& getColor() const = 0;
};

} // namespace Abstract

/// What the application keeps with a geometry group.
class TAMRIXCORE_API IGeometryGroupCustomData : public Polymorphic {
public:
    /// For maps that know what kind of data this is. By default there is nothing to tell.
    virtual std::intptr_t answerQuery() const { return 0; }
};

/// What IGeometryGroup::addInstances makes an instance of.
struct InstanceDescription {
    /// From object space to the world.
    AnimatedType<AffineTm> transform;
    /// Either may be null.
    INode* node = nullptr;
    AutoPtr<Abstract::InstanceData> data;
    /// In slot order, and never changed by the engine: instances may share them, and one whose sets are changed makes
    /// its own copy first. Null for none.
    SharedPtr<Stack<IMaterialSet>> materialSets;
};

/// A geometry group placed in the world. Without a material set, or with a transform that has no inverse, it is
/// invisible. Changing it rebuilds no mesh, so its group stays displaced as it was.
class TAMRIXCORE_API IInstance : public Polymorphic {
public:
    /// From object space to the world.
    virtual const AnimatedType<AffineTm>& getTransform() const = 0;
    virtual void setTransform(AnimatedType<AffineTm> transform) = 0;

    virtual void addMaterialSet(IMaterialSet set) = 0;
    virtual void removeMaterialSets() = 0;
    virtual int getMaterialSetCount() const = 0;
    virtual const IMaterialSet& getMaterialSet(int slot) const = 0;

    /// Either may be null.
    virtual INode* getNode() const = 0;
    virtual Abstract::InstanceData* getInstanceData() const = 0;

    virtual const IGeometryGroup& getGroup() const = 0;
};

/// Primitives in object space, with the instances that show them. One thread at a time may change a group; different
/// groups can be filled side by side.
class TAMRIXCORE_API IGeometryGroup : public Polymorphic {
public:
    // The arrays are filled in place. Asking for one that can be changed has the group rebuilt for the next render.

    /// Of a motion sample from 0 to the segment count. The arrays of all samples stay where they are when the count or
    /// an array changes. A group whose samples differ in length is rendered from its first.
    virtual Stack<Pos>& getPositions(int sample) = 0;
    virtual const Stack<Pos>& getPositions(int sample) const = 0;
    virtual Stack<EncodedNormal>& getNormals(int sample) = 0;
    virtual const Stack<EncodedNormal>& getNormals(int sample) const = 0;

    /// Shared by all channels.
    virtual Stack<MapCoord>& getMapCoords() = 0;
    virtual const Stack<MapCoord>& getMapCoords() const = 0;
    virtual Stack<int>& getMapIndices() = 0;
    virtual const Stack<int>& getMapIndices() const = 0;

    /// 0, as at first, for geometry that does not deform.
    virtual void setSegmentCount(int count) = 0;
    virtual int getSegmentCount() const = 0;

    virtual void setMapChannelCount(int count) = 0;
    virtual int getMapChannelCount() const = 0;

    virtual void setCustomData(SharedPtr<IGeometryGroupCustomData> data) = 0;
    virtual IGeometryGroupCustomData* getCustomData() const = 0;

    /// Makes room for so many more.
    virtual void reservePrimitives(int count) = 0;
    virtual void addPrimitive(const TriangleData& triangle) = 0;
    /// Adds so many triangles in the order of their indices, as `addPrimitive` would one by one. `describe` is called
    /// for each index, on several threads at once. When it throws, none is added.
    virtual void addTriangles(int count, const std::function<TriangleData(int)>& describe) = 0;
    virtual void addPrimitive(const DisplacedTriangleData& triangle) = 0;
    virtual void addPrimitive(const SphereData& sphere) = 0;
    /// Copies the strand. Its control points are the group's positions.
    virtual void addPrimitive(const HairData& strand) = 0;
    /// Adds so many strands in the order of their indices, as `addPrimitive` would one by one. `describe` is called for
    /// each index, on several threads at once. When it throws, none is added.
    virtual void addStrands(int count, const std::function<HairData(int)>& describe) = 0;
    /// Copies the record; its density map must outlive the render.
    virtual void addPrimitive(const VolumeFractalData& fractal) = 0;

    /// Primitives are numbered with the triangles first, displaced or not, in the order in which they were added, then
    /// the spheres, then the strands, then the volume fractals.
    virtual int getPrimitiveCount() const = 0;
    virtual ArrayView<const TriangleData> getTriangles() const = 0;
    virtual ArrayView<const SphereData> getSpheres() const = 0;
    virtual ArrayView<const HairData> getStrands() const = 0;
    virtual ArrayView<const VolumeFractalData> getFractals() const = 0;

    /// Null for a primitive that is not displaced.
    virtual const DisplacementEntry* getDisplacement(int primitive) const = 0;

    /// In object space and before displacement, at a shutter time.
    virtual float getPrimitiveArea(int primitive, float time) const = 0;

    /// The instance lives as long as the group. The node and the data may be null.
    virtual IInstance& addInstance(AnimatedType<AffineTm> transform, INode* node,
                                   AutoPtr<Abstract::InstanceData> data) = 0;
    /// Adds so many in the order of their indices, as `addInstance` and `IInstance::addMaterialSet` would one by one.
    /// `describe` is called for each index, on several threads at once. Answers the index of the first. When `describe`
    /// throws, none is added.
    virtual int addInstances(int count, const std::function<InstanceDescription(int)>& describe) = 0;
    virtual int getInstanceCount() const = 0;
    virtual IInstance& getInstance(int index) const = 0;
};

} // namespace Tamrix
