#include <vendors/instancers.h>

#include "standins/vendors/src/instancerobject.h"

#include <host/classdesc.h>
#include <host/mesh.h>
#include <host/node.h>
#include <host/object.h>
#include <host/paramblock.h>

#include <algorithm>
#include <numbers>

namespace Vendors::Instancers {

namespace {

void note(const char* call) {
    noteCall(calls(), call);
}

const std::vector<ParamRow> FOREST_ROWS = {
    intParam(Forest::Param::COUNT, u"count", 4),        floatParam(Forest::Param::SPACING, u"spacing", 10.f),
    nodeParam(Forest::Param::MODEL_A, u"model_a"),      nodeParam(Forest::Param::MODEL_B, u"model_b"),
    mtlParam(Forest::Param::MATERIAL_B, u"material_b"), boolParam(Forest::Param::TINTED, u"tinted"),
};

const std::vector<ParamRow> NODE_INSTANCER_ROWS = {
    nodeParam(NodeInstancer::Param::REFERENCE, u"reference"),
    nodeParam(NodeInstancer::Param::MODEL, u"model"),
    intParam(NodeInstancer::Param::COUNT, u"count", 3),
    floatParam(NodeInstancer::Param::SPACING, u"spacing", 10.f),
    floatParam(NodeInstancer::Param::TWIST, u"twist"),
};

const std::vector<ParamRow> MESH_INSTANCER_ROWS = {
    intParam(MeshInstancer::Param::COUNT, u"count", 4),
    floatParam(MeshInstancer::Param::SPACING, u"spacing", 10.f),
    intParam(MeshInstancer::Param::MESHES, u"meshes", 1),
    floatParam(MeshInstancer::Param::SIZE, u"size", 5.f),
};

class ForestObject final : public InstancerObject<ForestObject>, public Forest::IForestObject {
public:
    using InstancerObject::InstancerObject;

    BaseInterface* GetInterface(const Interface_ID id) override {
        return id == Forest::OBJECT_INTERFACE ? static_cast<IForestObject*>(this) : GeomObject::GetInterface(id);
    }
    using GeomObject::GetInterface;

    Forest::Copy* GetCopies(int& count) override {
        note("Forest.49");
        count = int(copies.size());
        return copies.data();
    }
    void Release(Forest::Copy*) override {
        note("Forest.50");
        copies.clear();
    }
    void Prepare(const TimeValue t) override {
        note("Forest.51");
        using Forest::Param;
        const int n = std::max(block()->GetInt(Param::COUNT, t), 0);
        const bool tinted = block()->GetInt(Param::TINTED, t) != 0;
        copies.assign(std::size_t(n), Forest::Copy{});
        for (int i = 0; i < n; ++i) {
            Forest::Copy& copy = copies[std::size_t(i)];
            const bool second = i % 2 == 1;
            copy.transform = placeInRow(i, block()->GetFloat(Param::SPACING, t));
            copy.model = block()->GetINode(second ? Param::MODEL_B : Param::MODEL_A, t);
            copy.material = second ? block()->GetMtl(Param::MATERIAL_B, t) : nullptr;
            copy.id = 100 + i;
            const float shade = tinted ? float(i + 1) / float(n) : 1.f;
            std::fill(std::begin(copy.colour), std::end(copy.colour), shade);
        }
    }
    void Finish(TimeValue) override { note("Forest.52"); }

private:
    std::vector<Forest::Copy> copies;
};

class NodeInstancerObject final : public InstancerObject<NodeInstancerObject>, public NodeInstancer::INodeInstancer {
public:
    using InstancerObject::InstancerObject;

    BaseInterface* GetInterface(const Interface_ID id) override {
        return id == NodeInstancer::INTERFACE ? static_cast<INodeInstancer*>(this) : GeomObject::GetInterface(id);
    }
    using GeomObject::GetInterface;

    int GetCount() override {
        note("NodeInstancer.10");
        return std::max(block()->GetInt(NodeInstancer::Param::COUNT, 0), 0);
    }
    Matrix3 GetPlacement(const int i) override {
        note("NodeInstancer.12");
        return placeInRow(i, block()->GetFloat(NodeInstancer::Param::SPACING, 0));
    }
    Matrix3 GetOrientation(const int i) override {
        note("NodeInstancer.13");
        const float degrees = block()->GetFloat(NodeInstancer::Param::TWIST, 0) * float(i);
        return RotateZMatrix(degrees * std::numbers::pi_v<float> / 180.f);
    }
};

class MeshInstancerObject final : public InstancerObject<MeshInstancerObject>, public MeshInstancer::IMeshInstancer {
public:
    using InstancerObject::InstancerObject;

    BaseInterface* GetInterface(const Interface_ID id) override {
        return id == MeshInstancer::INTERFACE ? static_cast<IMeshInstancer*>(this) : GeomObject::GetInterface(id);
    }
    using GeomObject::GetInterface;

    void GetMeshCount(int& count) override {
        note("MeshInstancer.27");
        count = int(meshes.size());
    }
    void EndMeshCount() override { note("MeshInstancer.28"); }
    MeshInstancer::Copy* GetCopies(int& count) override {
        note("MeshInstancer.29");
        count = int(copies.size());
        return copies.data();
    }
    void ReleaseCopies() override {
        note("MeshInstancer.30");
        copies.clear();
    }
    void Prepare(const TimeValue t) override {
        note("MeshInstancer.31");
        using MeshInstancer::Param;
        const int n = std::max(block()->GetInt(Param::COUNT, t), 0);
        const int kinds = std::max(block()->GetInt(Param::MESHES, t), 0);
        meshes.assign(std::size_t(kinds), Mesh());
        for (int k = 0; k < kinds; ++k) {
            makePlate(meshes[std::size_t(k)], block()->GetFloat(Param::SIZE, t) * float(k + 1));
        }
        copies.assign(std::size_t(n), MeshInstancer::Copy{});
        for (int i = 0; i < n; ++i) {
            copies[std::size_t(i)].transform = placeInRow(i, block()->GetFloat(Param::SPACING, t));
            copies[std::size_t(i)].mesh = kinds > 0 ? &meshes[std::size_t(i % kinds)] : nullptr;
        }
    }
    void Finish(TimeValue) override {
        note("MeshInstancer.32");
        copies.clear();
        meshes.clear();
    }

private:
    /// Square, on the ground, centred on the origin.
    static void makePlate(Mesh& mesh, const float size) {
        const float half = size / 2.f;
        mesh.setNumVerts(4);
        mesh.setVert(0, Point3(-half, -half, 0.f));
        mesh.setVert(1, Point3(half, -half, 0.f));
        mesh.setVert(2, Point3(half, half, 0.f));
        mesh.setVert(3, Point3(-half, half, 0.f));
        mesh.setNumFaces(2);
        mesh.faces[0].setVerts(0, 1, 2);
        mesh.faces[1].setVerts(0, 2, 3);
        for (Face& face : mesh.faces) {
            face.setEdgeVisFlags(1, 1, 1);
            face.setSmGroup(1);
        }
    }

    std::vector<Mesh> meshes;
    std::vector<MeshInstancer::Copy> copies;
};

/// What the forest class offers to all of its objects at once.
class ForestClass final : public Forest::IForestClass {
public:
    /// It publishes nothing to scripts.
    FPInterfaceDesc* GetDesc() override { return nullptr; }
    void BeginRenderers() override { note("Forest.static.28"); }
};

/// Answers the interface of the class, where it has one.
template <typename TObject>
class InstancerDesc final : public BlockObjectDesc<TObject> {
public:
    InstancerDesc(const MCHAR* name, const Class_ID id, const BlockID blockId, const std::vector<ParamRow>& rows,
                  BaseInterface* classInterface = nullptr)
        : BlockObjectDesc<TObject>(name, id, u"Scatter", blockId, rows), classInterface(classInterface) {}

    BaseInterface* GetInterface(const Interface_ID wanted) override {
        return classInterface && classInterface->GetID() == wanted ? classInterface : ClassDesc2::GetInterface(wanted);
    }
    using ClassDesc2::GetInterface;

private:
    BaseInterface* const classInterface;
};

} // namespace

std::vector<std::string>& calls() {
    static std::vector<std::string> made;
    return made;
}

void install() {
    static ForestClass forestClass;
    static InstancerDesc<ForestObject> forest(u"Forest", Forest::CLASS_ID, Forest::PARAM_BLOCK_ID, FOREST_ROWS,
                                              &forestClass);
    static InstancerDesc<NodeInstancerObject> nodes(u"NodeInstancer", NodeInstancer::CLASS_ID, 0, NODE_INSTANCER_ROWS);
    static InstancerDesc<MeshInstancerObject> meshes(u"MeshInstancer", MeshInstancer::CLASS_ID,
                                                     MeshInstancer::PARAM_BLOCK_ID, MESH_INSTANCER_ROWS);
    addGeomClasses({&forest, &nodes, &meshes});
}

} // namespace Vendors::Instancers
