#include <host/light.h>
#include <host/material.h>
#include <host/render.h>
#include <host/renderelement.h>
#include <host/shadecontext.h>

AColor ShadeContext::EvalEnvironMap(Texmap* map, const Point3 view) {
    const Point3 formerView = V();
    SetView(view);
    const AColor color = map->EvalColor(*this);
    SetView(formerView);
    return color;
}

AColor ShadeContext::EvalGlobalEnvironMap(const Point3 direction) {
    return globContext && globContext->envMap ? EvalEnvironMap(globContext->envMap, direction) : AColor();
}

Point3 ShadeContext::VectorToNoScale(const Point3& vector, const RefFrame frame) {
    return Normalize(VectorTo(vector, frame)) * Length(vector);
}

Point3 ShadeContext::VectorFromNoScale(const Point3& vector, const RefFrame frame) {
    return Normalize(VectorFrom(vector, frame)) * Length(vector);
}

Color ShadeContext::DiffuseIllum() {
    Color sum = ambientLight;
    Point3 normal = Normal();
    for (int i = 0; i < nLights; ++i) {
        LightDesc* light = Light(i);
        Color color;
        Point3 direction;
        float cosine = 0.f;
        float diffuse = 0.f;
        if (light && light->affectDiffuse && light->Illuminate(*this, normal, color, direction, cosine, diffuse)) {
            sum += color * diffuse;
        }
    }
    return sum;
}

int ShadeContext::NRenderElements() {
    IRenderElementMgr* manager = globContext ? globContext->GetRenderElementMgr() : nullptr;
    return manager ? manager->NumRenderElements() : 0;
}

IRenderElement* ShadeContext::GetRenderElement(const int index) {
    return index < NRenderElements() ? globContext->GetRenderElementMgr()->GetRenderElement(index) : nullptr;
}
