#pragma once

// What a scatter object keeps of its last generation, and how it regenerates from its parameter block.

#include "tamrixlib/containers/stack.h"
#include "tamrixmaxshared/contract/scatter.h"

#include <engine/scatter.h>
#include <host/types.h>

#include <cstdint>

class IParamBlock2;
class INode;

namespace Tamrix {

/// The generating half of the scatter object, and its "ScatterFpInterface". The object derives from it, hands out
/// `getScatterInterface` from its own `GetInterface`, and supplies the block, its validity and the conversion to
/// geometry. Nothing here takes a lock: regeneration and the readers of its result run one at a time.
class ScatterGeneration : public Scatter::FpInterface {
public:
    ScatterGeneration() = default;
    ScatterGeneration(const ScatterGeneration&) = delete;
    ScatterGeneration& operator=(const ScatterGeneration&) = delete;
    ~ScatterGeneration() override = default;

    /// Builds the inputs from the block and the referenced nodes at `t` and generates anew, or, with temporal
    /// consistency and a result present, moves the instances onto the geometry at `t`. `forceFull` always generates.
    void regenerate(Interval interval, TimeValue t, bool forceFull);

    /// The block's settings at `t` as the core takes them; the display fields are read from it as well.
    Scatter::Config readConfig(TimeValue t) const;

    /// The usable scattered objects at `t`, in list order: a model's index is its place here.
    Stack<Scatter::InstanceType> buildInstanceTypes(TimeValue t) const;

    /// The i-th instance in display order, a fixed shuffle of the generation order; 0 <= i < getInstanceCount().
    const Scatter::Instance& getDisplayedInstance(int i);

    /// The transform of the instance at `index` in generation order, under the stored ranges.
    AffineTm getInstanceTransform(std::int64_t index) const;

    /// The interface for its own id and those of function publishing; null for any other id.
    BaseInterface* getScatterInterface(Interface_ID id);

    // ScatterFpInterface; the conversion to geometry is the object's.
    int update(Interval timeInterval, TimeValue referenceTime) override;
    bool clear() override;
    int getModelCount() override;
    INode* getModelNode(int index) override;
    int getInstanceCount() override;
    bool getInstance(int index, TimeValue time, Scatter::InstanceRecord& record) override;

    FPInterfaceDesc* GetDesc() override;
    FPStatus _dispatch_fn(FunctionID id, TimeValue t, FPValue& result, FPParams* params) override;

    /// The engine's scatter core, which holds the result.
    Scatter::Core core;
    /// The configuration of the last regeneration.
    Scatter::Config config;
    /// The stored result is missing or out of date.
    bool regenerateNeeded = true;
    /// Set by every regeneration: the viewport rebuilds what it derives from the result.
    bool displayDataStale = true;
    /// The object's validity at the time of the last regeneration.
    Interval validity = NEVER;
    /// The interval passed to the last regeneration; instances are handed out only for times inside it.
    Interval generatedInterval = NEVER;
    /// The instance indices in display order; rebuilt on first use after a regeneration.
    Stack<std::int32_t, std::int64_t> displayOrder;

    /// Where an input of the last full generation came from: the node's place in the distribution list and, for
    /// splines, the line of that node. A morph hands the core the geometry of the same sources in the same order.
    struct InputSource {
        int node = 0;
        int line = 0;
    };
    Stack<InputSource> inputSources;

protected:
    /// The block "TamrixScatterPb" of the object.
    virtual IParamBlock2* getScatterBlock() const = 0;
    /// The object's validity at `t`.
    virtual Interval getScatterValidity(TimeValue t) = 0;

private:
    /// Moves the instances of the last full generation onto the geometry of their sources at `t`.
    void morphOntoCurrentPose(IParamBlock2& block, TimeValue t);
    /// Brings the maps of the block up to `t` before the core reads them.
    static void prepareMaps(IParamBlock2& block, TimeValue t);
};

} // namespace Tamrix
