#pragma once

// Objects that are triangle meshes.

#include <host/mesh.h>
#include <host/object.h>

/// Geometry that is displayed, hit, measured, converted and rendered as one mesh.
class HOST_API MeshObject : public GeomObject {
public:
    Mesh* GetRenderMesh(TimeValue t, INode* node, View& view, BOOL& needDelete) override;
    int CanConvertToType(Class_ID type) override;
    Object* ConvertToType(TimeValue t, Class_ID type) override;
    BOOL PolygonCount(TimeValue t, int& faces, int& vertices) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSelection = FALSE) override;
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* point, ViewExp* view) override;

protected:
    virtual Mesh& MeshAt(TimeValue t) = 0;
};

/// A mesh that is edited directly and saved with the scene.
class HOST_API TriObject : public MeshObject {
public:
    Mesh mesh;

    Mesh& GetMesh() { return mesh; }
    /// Narrows the time for which the mesh holds; at first that is forever.
    void UpdateValidity(const Interval& valid) { validity &= valid; }
    /// Moves the other object's mesh and validity here.
    void TakeOver(TriObject& other);

    Class_ID ClassID() override { return triObjectClassID; }
    const MCHAR* GetObjectName() override { return u"Mesh"; }
    Interval ObjectValidity(TimeValue) override { return validity; }
    int IsDeformable() override { return TRUE; }
    Object* ConvertToType(TimeValue t, Class_ID type) override;
    Object* MakeShallowCopy(ChannelMask channels) override;
    void ShallowCopy(Object* from, ChannelMask channels) override;

    RefTargetHandle Clone(RemapDir& remap) override;
    IOResult Save(ISave* save) override;
    IOResult Load(ILoad* load) override;

protected:
    Mesh& MeshAt(TimeValue) override { return mesh; }

private:
    Interval validity = FOREVER;
};

inline TriObject* CreateNewTriObject() {
    return new TriObject;
}
