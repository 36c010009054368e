#include <host/triobject.h>

#include "standins/host/src/viewport/nodedisplay.h"

#include <host/node.h>
#include <host/saveload.h>
#include <host/subsystem.h>

namespace {

HostStandin::BuiltInClass<TriObject> triObjectClass(GEOMOBJECT_CLASS_ID, triObjectClassID, u"Editable_Mesh", false);

enum Chunk : USHORT { GEOMETRY_CHUNK = 1, MAP_COUNT_CHUNK, MAP_CHUNK, NORMALS_CHUNK };

bool areBelow(const DWORD (&indices)[3], const std::size_t limit) {
    return std::ranges::max(indices) < limit;
}

IOResult loadGeometry(ILoad& load, Mesh& mesh) {
    Mesh loaded;
    if (load.ReadValues(loaded.verts, loaded.faces) != IO_OK ||
        !std::ranges::all_of(loaded.faces, [&](const Face& face) { return areBelow(face.v, loaded.verts.size()); })) {
        return IO_ERROR;
    }
    mesh = std::move(loaded);
    return IO_OK;
}

IOResult loadMapCount(ILoad& load, Mesh& mesh) {
    int count = 0;
    if (load.ReadValues(count) != IO_OK || count < 0 || count > MAX_MESHMAPS) {
        return IO_ERROR;
    }
    mesh.setNumMaps(count);
    return IO_OK;
}

IOResult saveMap(ISave& save, const Mesh& mesh, const int channel) {
    const std::vector verts(mesh.mapVerts(channel), mesh.mapVerts(channel) + mesh.getNumMapVerts(channel));
    const std::vector faces(mesh.mapFaces(channel), mesh.mapFaces(channel) + mesh.getNumFaces());
    return save.WriteChunk(MAP_CHUNK, channel, verts, faces);
}

IOResult loadMap(ILoad& load, Mesh& mesh) {
    int channel = 0;
    std::vector<UVVert> verts;
    std::vector<TVFace> faces;
    const auto isInRange = [&](const TVFace& face) { return areBelow(face.t, std::max<std::size_t>(verts.size(), 1)); };
    if (load.ReadValues(channel, verts, faces) != IO_OK || channel < 0 || channel >= mesh.getNumMaps() ||
        faces.size() != mesh.faces.size() || !std::ranges::all_of(faces, isInRange)) {
        return IO_ERROR;
    }
    mesh.setNumMapVerts(channel, static_cast<int>(verts.size()));
    std::ranges::copy(verts, mesh.mapVerts(channel));
    std::ranges::copy(faces, mesh.mapFaces(channel));
    return IO_OK;
}

/// Only the explicit normals are saved; a corner that has none is saved as -1.
IOResult saveNormals(ISave& save, const MeshNormalSpec& spec, const int faceCount) {
    const std::vector normals(spec.GetNormalArray(), spec.GetNormalArray() + spec.GetNumExplicitNormals());
    std::vector<int> indices;
    for (int face = 0; face < faceCount; ++face) {
        for (int corner = 0; corner < 3; ++corner) {
            const int index = spec.GetNormalIndex(face, corner);
            indices.push_back(index < spec.GetNumExplicitNormals() ? index : -1);
        }
    }
    return save.WriteChunk(NORMALS_CHUNK, normals, indices);
}

IOResult loadNormals(ILoad& load, Mesh& mesh) {
    std::vector<Point3> normals;
    std::vector<int> indices;
    if (load.ReadValues(normals, indices) != IO_OK || indices.size() != mesh.faces.size() * 3 ||
        !std::ranges::all_of(indices, [&](const int index) { return index < std::ssize(normals); })) {
        return IO_ERROR;
    }
    mesh.SpecifyNormals();
    for (const Point3& normal : normals) {
        mesh.GetSpecifiedNormals()->AddNormal(normal);
    }
    for (int i = 0; i < std::ssize(indices); ++i) {
        if (indices[i] >= 0) {
            mesh.GetSpecifiedNormals()->SetNormalIndex(i / 3, i % 3, indices[i]);
        }
    }
    return IO_OK;
}

} // namespace

Mesh* MeshObject::GetRenderMesh(const TimeValue t, INode*, View&, BOOL& needDelete) {
    needDelete = FALSE;
    return &MeshAt(t);
}

int MeshObject::CanConvertToType(const Class_ID type) {
    return type == triObjectClassID || type == defObjectClassID || GeomObject::CanConvertToType(type);
}

Object* MeshObject::ConvertToType(const TimeValue t, const Class_ID type) {
    if (type != triObjectClassID && type != defObjectClassID) {
        return GeomObject::ConvertToType(t, type);
    }
    TriObject* converted = CreateNewTriObject();
    converted->mesh = MeshAt(t);
    converted->UpdateValidity(ObjectValidity(t));
    return converted;
}

BOOL MeshObject::PolygonCount(const TimeValue t, int& faces, int& vertices) {
    faces = MeshAt(t).getNumFaces();
    vertices = MeshAt(t).getNumVerts();
    return TRUE;
}

void MeshObject::GetDeformBBox(const TimeValue t, Box3& box, Matrix3* tm, BOOL) {
    box = MeshAt(t).getBoundingBox(tm);
}

void MeshObject::GetLocalBoundBox(const TimeValue t, INode*, ViewExp*, Box3& box) {
    GetDeformBBox(t, box);
}

int MeshObject::Display(const TimeValue t, INode* node, ViewExp* view, int) {
    view->getGW()->setTransform(node->GetObjectTM(t));
    view->getGW()->setColor(LINE_COLOR, HostStandin::lineColorOf(*node));
    MeshAt(t).render(view->getGW(), node->Mtls());
    return 0;
}

int MeshObject::HitTest(const TimeValue t, INode* node, const int type, const int crossing, int, IPoint2* point,
                        ViewExp* view) {
    return HostStandin::hitsDisplay(*this, t, *node, type, crossing, point, *view);
}

void TriObject::TakeOver(TriObject& other) {
    mesh = std::move(other.mesh);
    validity = other.validity;
}

Object* TriObject::ConvertToType(const TimeValue t, const Class_ID type) {
    return type == triObjectClassID ? this : GeomObject::ConvertToType(t, type);
}

Object* TriObject::MakeShallowCopy(const ChannelMask channels) {
    TriObject* copy = CreateNewTriObject();
    copy->ShallowCopy(this, channels);
    return copy;
}

void TriObject::ShallowCopy(Object* from, ChannelMask) {
    const auto& source = dynamic_cast<TriObject&>(*from);
    mesh = source.mesh;
    validity = source.validity;
}

RefTargetHandle TriObject::Clone(RemapDir& remap) {
    Object* copy = MakeShallowCopy(ALL_CHANNELS);
    BaseClone(this, copy, remap);
    return copy;
}

IOResult TriObject::Save(ISave* save) {
    bool written = save->WriteChunk(GEOMETRY_CHUNK, mesh.verts, mesh.faces) == IO_OK &&
                   save->WriteChunk(MAP_COUNT_CHUNK, mesh.getNumMaps()) == IO_OK;
    for (int channel = 0; channel < mesh.getNumMaps(); ++channel) {
        written = written && (!mesh.mapSupport(channel) || saveMap(*save, mesh, channel) == IO_OK);
    }
    if (const MeshNormalSpec* spec = mesh.GetSpecifiedNormals(); spec && spec->GetNumExplicitNormals() > 0) {
        written = written && saveNormals(*save, *spec, mesh.getNumFaces()) == IO_OK;
    }
    return written ? IO_OK : IO_ERROR;
}

IOResult TriObject::Load(ILoad* load) {
    return load->ReadChunks([&](const USHORT chunk) {
        switch (chunk) {
        case GEOMETRY_CHUNK:
            return loadGeometry(*load, mesh);
        case MAP_COUNT_CHUNK:
            return loadMapCount(*load, mesh);
        case MAP_CHUNK:
            return loadMap(*load, mesh);
        case NORMALS_CHUNK:
            return loadNormals(*load, mesh);
        default:
            return IO_OK;
        }
    });
}
