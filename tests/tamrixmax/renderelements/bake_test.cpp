#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/renderelements/bakeelements.h"
#include "tamrixmax/renderelements/renderelements.h"
#include "tests/support/render/rendertest.h"

#include <host/classdesc.h>

using namespace Tamrix;

namespace Testing {
namespace {

class BakeElements : public RenderTest {
protected:
    TamrixBakeElement& create(const MSTR& className) {
        for (int i = 0; i < getBakeElementClassDescCount(); ++i) {
            ClassDesc& desc = *getBakeElementClassDesc(i);
            if (className == desc.ClassName()) {
                auto* element = dynamic_cast<TamrixBakeElement*>(static_cast<Animatable*>(desc.Create(FALSE)));
                held.emplace_back(element);
                ip->GetCurRenderElementMgr()->AddRenderElement(element);
                return *element;
            }
        }
        throw std::runtime_error("no bake element " + className.ToUTF8());
    }

    std::vector<TargetLock> held;
};

TEST_F(BakeElements, ListTheirOwnSettingsAndAnswerEmptilyOutsideTheList) {
    TamrixBakeElement& ao = create(u"Tamrix_AO");
    EXPECT_EQ(ao.GetNParams(), 2);
    EXPECT_EQ(ao.FindParamByName(u"Max dist."), 1);
    EXPECT_EQ(ao.FindParamByName(u"Apply denoising also to this render element"), 2);
    EXPECT_EQ(ao.FindParamByName(u"Max dist"), 0);
    EXPECT_EQ(create(u"Tamrix_Beauty").FindParamByName(u"Apply denoising also to this render element"), 1);
    for (const char16_t* name : {u"Tamrix_DiffuseColor", u"Tamrix_Light", u"Tamrix_NormalMap"}) {
        EXPECT_EQ(create(name).GetNParams(), 0);
    }

    EXPECT_EQ(ao.GetParamType(0), BakeParamEntry::FLOAT);
    EXPECT_FLOAT_EQ(ao.GetParamFPValue(0).f, 50.f);
    ao.SetParamFPValue(1, FPValue(TYPE_BOOL, true));
    EXPECT_EQ(ao.GetParamFPValue(1).i, 1);
    EXPECT_TRUE(std::isinf(ao.GetParamFPValueMax(0).f));

    // The answer of FindParamByName for the last entry is one past it.
    const int past = ao.FindParamByName(u"Apply denoising also to this render element");
    for (const int index : {past, -1, 1000}) {
        EXPECT_EQ(MSTR(ao.GetParamName(index)), u"") << index;
        EXPECT_EQ(ao.GetParamType(index), 0);
        EXPECT_EQ(ao.GetParamFPValue(index).type, TYPE_VOID);
        EXPECT_EQ(ao.GetParamFPValueMin(index).type, TYPE_VOID);
        EXPECT_EQ(ao.GetParamFPValueMax(index).type, TYPE_VOID);
        EXPECT_NO_THROW(ao.SetParamFPValue(index, FPValue(TYPE_FLOAT, 3.f)));
    }
    EXPECT_FLOAT_EQ(ao.GetParamFPValue(0).f, 50.f);
    EXPECT_ANY_THROW(ao.GetParamValue(0));
}

TEST_F(BakeElements, AreBakeElementsWithTheirOwnDefaults) {
    TamrixBakeElement& ao = create(u"Tamrix_AO");
    EXPECT_EQ(MSTR(create(u"Tamrix_AO").ElementName()), u"Tamrix_AO001");
    EXPECT_EQ(ao.SuperClassID(), BAKE_ELEMENT_CLASS_ID);
    EXPECT_FALSE(isTamrixRenderElement(&ao));
    for (const ULONG id : {MaxBakeElement10::IID, MaxBakeElement8::IID, MaxBakeElement::IID, MaxRenderElement::IID}) {
        EXPECT_EQ(ao.GetInterface(id), static_cast<MaxBakeElement10*>(&ao));
    }
    int width = 0;
    int height = 0;
    ao.GetOutputSz(width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(256, 256));
    ao.SetBackgroundColor(AColor(0.2f, 0.3f, 0.4f, 0.f));
    EXPECT_EQ(ao.GetBackgroundColor().a, 1.f);

    RenderParams params;
    RenderElementData data;
    ao.getAdditionalSettings(params, data);
    ASSERT_TRUE(data.map);
    EXPECT_EQ(data.map->getName(), u"AoBakeMap");
    EXPECT_TRUE(data.overrideBackground);
    EXPECT_TRUE(data.backgroundColor == Rgb(1.f).withAlpha(1.f));
    EXPECT_ANY_THROW(getBakeElementClassDesc(getBakeElementClassDescCount()));
}

} // namespace
} // namespace Testing
