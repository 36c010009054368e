#pragma once

// The outputs of render-to-texture.

#include "tamrixmax/renderelements/genericrenderelement.h"

#include <host/publishing.h>

namespace Tamrix {

/// One of an element's own settings, as render-to-texture shows them.
struct BakeParamEntry {
    enum Kind : int { BOOL = 1, INT = 2, FLOAT = 3 };

    int kind = BOOL;
    String name;
    ParamID id = 0;
    FPValue minimum;
    FPValue maximum;
};

/// A bake element: a render element that render-to-texture sizes and saves itself.
class TamrixBakeElement : public GenericRenderElement<MaxBakeElement10> {
public:
    TamrixBakeElement(RenderElementClassDescBase& classDesc, Stack<BakeParamEntry> tunables);

    void SetOutputSz(int width, int height) override;
    void GetOutputSz(int& width, int& height) const override;
    void SetFileName(const MCHAR* fileName) override;
    const MCHAR* GetFileName() const override;
    void SetFileType(const MCHAR* fileType) override;
    const MCHAR* GetFileType() const override;
    void SetFileNameUnique(BOOL unique) override;
    BOOL IsFileNameUnique() const override;
    void SetRenderBitmap(Bitmap* bitmap) override { renderBitmap = bitmap; }
    Bitmap* GetRenderBitmap() const override { return renderBitmap; }
    void SetLightApplied(BOOL on) override;
    BOOL IsLightApplied() const override;
    void SetShadowApplied(BOOL on) override;
    BOOL IsShadowApplied() const override;
    void SetAtmosphereApplied(BOOL on) override;
    BOOL IsAtmosphereApplied() const override;

    // An index outside the list gets an empty answer, and a write to it is dropped: the host may ask for any.

    int GetNParams() const override { return tunables.size(); }
    const MCHAR* GetParamName(int index) override;
    /// The position plus one; 0 for none.
    int FindParamByName(const MCHAR* paramName) override;
    int GetParamType(int index) override;
    int GetParamValue(int index) override;
    void SetParamValue(int index, int value) override;
    FPValue GetParamFPValue(int index) override;
    void SetParamFPValue(int index, FPValue value) override;
    FPValue GetParamFPValueMin(int index) override;
    FPValue GetParamFPValueMax(int index) override;
    AColor GetBackgroundColor() const override;
    void SetBackgroundColor(const AColor& color) override;

private:
    const BakeParamEntry* findEntry(int index) const;

    Bitmap* renderBitmap = nullptr;
    Stack<BakeParamEntry> tunables;
};

int getBakeElementClassDescCount();
ClassDesc* getBakeElementClassDesc(int index);

} // namespace Tamrix
