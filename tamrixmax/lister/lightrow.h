#pragma once

#include "tamrixmax/lister/listernode.h"

namespace Tamrix {

/// A row of one of the scene-objects plug-in's lights.
class LightListerNode final : public ListerNode<ILightListerNode> {
public:
    using ListerNode::ListerNode;

    bool getOn() const override;
    void setOn(bool on) override;
    float getIntensity() const override;
    void setIntensity(float intensity) override;
    int getIntensityUnits() const override;
    void setIntensityUnits(int units) override;
    int getColorMode() const override;
    void setColorMode(int mode) override;
    Rgb getColor() const override;
    void setColor(const Rgb& color) override;
    float getBlackbodyTemp() const override;
    void setBlackbodyTemp(float kelvin) override;
    int getShape() const override;
    void setShape(int shape) override;
    bool getTwosidedEmission() const override;
    void setTwosidedEmission(bool on) override;
    float getDirectionality() const override;
    void setDirectionality(float directionality) override;
    bool getVisibleDirectly() const override;
    void setVisibleDirectly(bool on) override;
    bool getVisibleRefl() const override;
    void setVisibleRefl(bool on) override;
    bool getVisibleRefr() const override;
    void setVisibleRefr(bool on) override;
    bool getOccludeOtherLights() const override;
    void setOccludeOtherLights(bool on) override;
    bool getIesOn() const override;
    void setIesOn(bool on) override;
};

} // namespace Tamrix
