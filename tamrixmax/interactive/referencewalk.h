#pragma once

// The walks that tell the objects of a render that it begins and ends.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/castcache.h"
#include "tamrixlib/utility/function.h"

#include <host/assets.h>
#include <host/references.h>

#include <map>

class Texmap;

namespace Tamrix {

/// By file name.
using MissingAssets = std::map<String, MaxSDK::AssetManagement::AssetUser>;

/// Between `begin` and `end` it visits each object once, however many of the walked hierarchies share it.
class MyEnum : public RefEnumProc {
public:
    virtual void begin(TimeValue t);
    virtual void end();
    bool isRunning() const { return time != TIME_NegInfinity; }

    void walk(ReferenceMaker& top);

protected:
    TimeValue time = TIME_NegInfinity;
};

/// Readies objects for rendering, and notes the files that they cannot find.
class BeginEnum final : public MyEnum, public IEnumAuxAssetsCallback {
public:
    void begin(TimeValue t) override;
    int proc(ReferenceMaker* maker) override;
    void end() override;

    /// Those of the running walk.
    const MissingAssets& getMissingAssets() const { return missingAssets; }

    /// Gets every map whose files have been loaded.
    void setMapCollector(Function<void(Texmap*)> collector) { collectMap = std::move(collector); }

    void RecordAsset(const MaxSDK::AssetManagement::AssetUser& asset) override;
    // On a slave, these fetch what is missing from the master.
    void DeclareAsset(IAssetAccessor& accessor) override;
    void DeclareGroup(IAssetAccessor& accessor) override;
    /// A group is fetched as one asset, so there is nothing to finish.
    void EndGroup() override {}

private:
    MissingAssets missingAssets;
    /// Which files are asked for, settled once a walk.
    DWORD auxFileFlags = 0;
    Function<void(Texmap*)> collectMap;
    CastCache<Texmap> asMap;
};

class EndEnum final : public MyEnum {
public:
    int proc(ReferenceMaker* maker) override;
};

} // namespace Tamrix
