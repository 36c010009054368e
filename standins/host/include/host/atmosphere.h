#pragma once

// Scene-wide effects: atmospherics and the exposure control.

#include <host/api.h>
#include <host/color.h>
#include <host/publishing.h>
#include <host/references.h>
#include <host/types.h>

class IRendParams;
class SFXParamDlg;
class ShadeContext;

/// The base of atmospherics, exposure controls and render elements.
class HOST_API SpecialFX : public ReferenceTarget {
public:
    MSTR name;

    virtual MSTR GetName() { return name; }
    virtual BOOL Active(TimeValue /*t*/) { return active; }
    void SetActive(BOOL on);
    /// Reads the parameters at `t`, so that rendering need not. Effects without parameters need nothing.
    virtual void Update(TimeValue /*t*/, Interval& /*valid*/) {}
    /// The rollouts for the render dialog; null for a class that has none.
    virtual SFXParamDlg* CreateParamDialog(IRendParams* /*params*/) { return nullptr; }

    void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) override;
    IOResult Save(ISave* save) override;
    IOResult Load(ILoad* load) override;

private:
    BOOL active = TRUE;
};

class HOST_API Atmospheric : public SpecialFX {
public:
    SClass_ID SuperClassID() override { return ATMOSPHERIC_CLASS_ID; }

    /// Changes the colour and transparency that are seen through the stretch from `p0` to `p1`.
    virtual void Shade(ShadeContext& context, const Point3& p0, const Point3& p1, Color& color, Color& transparency,
                       BOOL isBG = FALSE) = 0;
};

/// An exposure control.
class HOST_API ToneOperator : public SpecialFX {
public:
    SClass_ID SuperClassID() override { return TONE_OPERATOR_CLASS_ID; }

    /// The candelas that a light of multiplier 1 stands for.
    virtual float GetPhysicalUnit(TimeValue t) = 0;
};

/// The exposure control that takes its settings from the physical camera being rendered.
class HOST_API IPhysicalCameraToneOperator : public ToneOperator {};

inline constexpr Interface_ID TONE_OPERATOR_INTERFACE(0x1563269C, 0x7EC41D84);

/// GetCOREInterface(TONE_OPERATOR_INTERFACE)
class HOST_API ToneOperatorInterface : public FPStaticInterface {
public:
    using FPStaticInterface::FPStaticInterface;

    virtual ToneOperator* GetToneOperator() const = 0;
    virtual void SetToneOperator(ToneOperator* toneOperator) = 0;
};
