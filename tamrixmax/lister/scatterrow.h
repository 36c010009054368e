#pragma once

#include "tamrixlib/utility/expected.h"
#include "tamrixmax/lister/listernode.h"

namespace Tamrix {

/// A row of one of the scene-objects plug-in's scatter objects.
class ScatterListerNode final : public ListerNode<IScatterListerNode> {
public:
    using ListerNode::ListerNode;

    bool getEnable() const override;
    void setEnable(bool on) override;
    Rgb getWireColor() const override;
    void setWireColor(const Rgb& color) override;
    int getScatterType() const override;
    void setScatterType(int type) override;
    int getPrevizType() const override;
    void setPrevizType(int type) override;
    int getDisplayCount() const override;
    void setDisplayCount(int count) override;
    float getPointCloudPercent() const override;
    void setPointCloudPercent(float percent) override;
    int getCount() const override;
    void setCount(int count) override;
    int getSurfaceType() const override;
    void setSurfaceType(int type) override;
    int getInstanceCount() const override;
    void setInstanceCount(int count) override;
    bool getUseDensity() const override;
    void setUseDensity(bool on) override;
    float getDensitySize() const override;
    float getDensitySizeDefault() const override;
    void setDensitySize(float size) override;
    int getSeed() const override;
    void setSeed(int seed) override;
    bool getTemporalConsistency() const override;
    void setTemporalConsistency(bool on) override;
    bool getCollisionDetect() const override;
    void setCollisionDetect(bool on) override;
    bool getAutomaticUpdates() const override;
    void setAutomaticUpdates(bool on) override;
    void regenerate() override;

private:
    /// The parameter of the scatter type's own: the surface one, the volume one, or none (0) for splines.
    ParamID densitySizeParam() const;
};

/// A length in system units as the display unit shows it, without the unit's suffix.
Expected<float, String> toDisplayUnits(float systemValue);
/// A length in the display unit as system units.
Expected<float, String> fromDisplayUnits(float displayValue);

} // namespace Tamrix
