#include <host/light.h>

#include <host/interface.h>
#include <host/node.h>
#include <host/saveload.h>

namespace {

constexpr USHORT EXCLUSION_CHUNK = 1;

} // namespace

INode* ExclList::operator[](const int i) const {
    return GetCOREInterface()->GetINodeByHandle(handles.at(i));
}

int ExclList::FindNode(const INode* node) const {
    if (!node || !listed.contains(node->GetHandle())) {
        return -1;
    }
    return static_cast<int>(std::ranges::find(handles, node->GetHandle()) - handles.begin());
}

void ExclList::AddNode(const INode* node) {
    if (node && listed.insert(node->GetHandle()).second) {
        handles.push_back(node->GetHandle());
    }
}

void ExclList::RemoveNode(const INode* node) {
    if (node && listed.erase(node->GetHandle()) > 0) {
        std::erase(handles, node->GetHandle());
    }
}

IOResult ExclList::Save(ISave* save) const {
    std::vector<int> ids;
    for (int i = 0; i < Count(); ++i) {
        ids.push_back(save->GetRefID((*this)[i]));
    }
    return save->WriteChunk(EXCLUSION_CHUNK, flags, ids);
}

IOResult ExclList::Load(ILoad* load) {
    *this = ExclList();
    std::vector<int> ids;
    const IOResult result = load->ReadChunks(
        [&](const USHORT chunk) { return chunk == EXCLUSION_CHUNK ? load->ReadValues(flags, ids) : IO_OK; });
    for (const int id : ids) {
        AddNode(dynamic_cast<INode*>(load->GetAddr(id)));
    }
    return result;
}

int ObjLightDesc::Update(const TimeValue t, const RendContext&, RenderGlobalContext*, BOOL, BOOL) {
    auto* light = dynamic_cast<LightObject*>(inode->EvalWorldState(t).obj);
    if (!light || light->EvalLightState(t, IgnoredValidity(), &ls) != REF_SUCCEED) {
        return 0;
    }
    affectDiffuse = ls.affectDiffuse;
    affectSpecular = ls.affectSpecular;
    ambientOnly = ls.ambientOnly;
    lightToWorld = inode->GetObjTMAfterWSM(t);
    worldToLight = Inverse(lightToWorld);
    return ObjLightDesc::UpdateViewDepParams(Matrix3());
}

int ObjLightDesc::UpdateViewDepParams(const Matrix3& worldToCam) {
    lightToCam = lightToWorld * worldToCam;
    camToLight = Inverse(lightToCam);
    lightPos = lightToCam.GetTrans();
    return 1;
}
