#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"

namespace Tamrix {

/// Never true of a moving transform, which may pass through zero and still show at other times.
bool hasZeroScale(const AnimatedType<AffineTm>& transform);

/// The geometry of one bucket, to be filled in.
struct GeometryRequest {
    /// The first of those that will show it.
    const SceneParser::NodeRecord& record;
    ::Object& object;
    IGeometryGroup& group;
    /// Null unless the object is made of particles.
    ParticleRecords* particleData;
};

/// Sorts records by the geometry that they show. Those with one object and the same displacement become instances of
/// one geometry group. It keeps a place in its own buckets, and so is not copied.
class GeometryBuckets : public Noncopyable {
public:
    /// Answers whether there is anything to show.
    using Converter = bool (*)(SceneParser&, const GeometryRequest&);

    explicit GeometryBuckets(SceneParser& parser) : parser(parser) {}

    /// The record must outlive this. It is left out when it has nothing to render, or no size. The index names the
    /// geometry group, should the record be the first of its bucket.
    void add(const SceneParser::NodeRecord& record, ::Object& object, int groupIndex);

    /// Puts the groups and their instances into the scene.
    void build(Converter convert) const;

private:
    struct Key {
        AnimHandle object;
        ArrayView<const MaterialRequest> requests;

        bool operator<(const Key& other) const;
    };

    struct Bucket {
        int groupIndex;
        Stack<const SceneParser::NodeRecord*> records = {};
    };

    /// For runs of records: a copy of each bundle of materials that the records of the run show.
    class RunMaterials {
    public:
        explicit RunMaterials(ArrayView<const SceneParser::NodeRecord* const> records);

        const SharedPtr<MaterialBundle>& of(const std::int64_t record) const { return bundles[bundleOf[record]]; }
        /// Whether a record is a generated copy.
        bool hasCopies() const { return generated; }

    private:
        Stack<SharedPtr<MaterialBundle>> bundles;
        Stack<int> bundleOf;
        bool generated = false;
    };

    void build(const Bucket& bucket, Converter convert) const;
    /// One for each record, in their order.
    void addInstances(ArrayView<const SceneParser::NodeRecord* const> records, IGeometryGroup& group,
                      const SharedPtr<ParticleRecords>& particleData) const;
    /// Tells the registry which nodes the group shows, and which instances are theirs.
    void registerInstances(ArrayView<const SceneParser::NodeRecord* const> records, Stack<AnimHandle> nodeHandles,
                           IGeometryGroup& group, int firstInstance, bool hasCopies) const;

    SceneParser& parser;
    std::map<Key, Bucket> buckets;

    // Records mostly come in runs of one shared object and one bundle of materials, so what is known of the latest
    // object and the bucket of the latest record is kept.
    const ::Object* latestObject = nullptr;
    bool latestIsRenderable = false;
    AnimHandle latestHandle = 0;
    const MaterialRequest* latestRequests = nullptr;
    Bucket* latestBucket = nullptr;
};

} // namespace Tamrix
