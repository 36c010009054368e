#pragma once

// Nodes: an object placed in the scene, with its material and its properties.

#include <host/math.h>
#include <host/object.h>

#include <cstddef>

class Control;
class Mtl;
struct Material;

namespace HostStandin {
struct NodeState;
} // namespace HostStandin

using INodeTab = Tab<INode*>;

/// Made by `Interface::CreateObjectNode`. Changes are undoable and are told to the node's dependents; a move, also of
/// a parent or a look-at target, as REFMSG_CHANGE with PART_TM and then with PART_ALL. Messages from the object pass
/// through the node; those from its material do not.
///
/// Apart from evaluating the object, queries change nothing and may be made on several threads at once.
class HOST_API INode final : public ReferenceTarget {
public:
    INode();
    ~INode() override;

    /// A scene has very many nodes, which are made and deleted one by one: they come from a pool of the host's.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* node, std::size_t bytes) noexcept;

    /// Finds the node again through `Interface::GetINodeByHandle`. Never 0, never reused.
    ULONG GetHandle() const;
    const MCHAR* GetName() const;
    void SetName(const MCHAR* name);

    // Hierarchy

    /// True for the root of the scene and of an XRef scene. Those have no object and no parent.
    int IsRootNode() const;
    INode* GetParentNode() const;
    int NumberOfChildren() const;
    /// Null for an index that no child has.
    INode* GetChildNode(int i) const;
    /// With `keepTM` the child stays where it is. False when the child is a root, this node or one of its ancestors.
    bool AttachChild(INode* child, int keepTM = TRUE);
    /// Makes the node a child of its root.
    void Detach(TimeValue t, int keepTM = TRUE);

    BOOL IsGroupHead() const;
    BOOL IsGroupMember() const;
    void SetGroupHead(BOOL head);
    void SetGroupMember(BOOL member);

    // XRef scenes, which only the scene's root has

    int GetXRefFileCount() const;
    INode* GetXRefTree(int i) const;
    const MCHAR* GetXRefFileName(int i) const;
    /// Answers the root of a new, empty tree. No file is read: nodes are attached to it, and saved with the scene.
    INode* AddNewXRefFile(const MCHAR* fileName);

    // Object and material

    /// The top of the modifier stack.
    Object* GetObjectRef() const;
    Object* GetObjOrWSMRef() const { return GetObjectRef(); }
    void SetObjectRef(Object* object);
    ObjectState EvalWorldState(TimeValue t, BOOL evalHidden = TRUE);
    /// Has the object evaluated afresh.
    void InvalidateWS();
    /// Transforms are never kept, but a camera's takes in the evaluated object.
    void InvalidateTM() { InvalidateWS(); }

    Mtl* GetMtl() const;
    void SetMtl(Mtl* material);
    /// The look in shaded viewports: the material's diffuse colour, or the wire colour.
    Material* Mtls();
    int NumMtls() const { return 1; }

    // Transform. Getters narrow `valid`.

    Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr) const;
    void SetNodeTM(TimeValue t, const Matrix3& tm);
    Matrix3 GetParentTM(TimeValue t) const;
    /// From the object's space to the world: its state's transform, then the object offset, then the node's transform.
    Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr) const;
    /// The same, as there are no space warps.
    Matrix3 GetObjTMAfterWSM(const TimeValue t, Interval* valid = nullptr) const { return GetObjectTM(t, valid); }

    Control* GetTMController() const;
    /// False when the controller depends on this node.
    BOOL SetTMController(Control* controller);

    Point3 GetObjOffsetPos() const;
    Quat GetObjOffsetRot() const;
    Point3 GetObjOffsetScale() const;
    void SetObjOffsetPos(const Point3& position);
    void SetObjOffsetRot(const Quat& rotation);
    void SetObjOffsetScale(const Point3& scale);

    /// The node that this one looks at, and the one that looks at this one.
    INode* GetTarget() const;
    INode* GetLookatNode() const;
    int IsTarget() const;
    void SetIsTarget(BOOL isTarget);
    /// Set by a hit on the target line, so that the click selects the node with its target.
    int GetTargetNodePair() const;
    void SetTargetNodePair(int pair);

    // Display

    int Selected() const;
    /// Whether the viewports mark the node as depending on the selection.
    int Dependent() const;
    void SetDependent(BOOL dependent);
    int IsHidden() const;
    /// Hidden by its own flag or by that of a group that holds it, for viewports and renderers alike.
    int IsNodeHidden(BOOL forRenderer = FALSE) const;
    void Hide(BOOL hide);
    int IsFrozen() const;
    void Freeze(BOOL freeze);
    DWORD GetWireColor() const;
    void SetWireColor(DWORD color);

    // Rendering. All switches start out on.

    int Renderable() const;
    void SetRenderable(BOOL on);
    BOOL GetPrimaryVisibility() const;
    void SetPrimaryVisibility(BOOL on);
    BOOL GetSecondaryVisibility() const;
    void SetSecondaryVisibility(BOOL on);
    int CastShadows() const;
    void SetCastShadows(BOOL on);
    int RcvShadows() const;
    void SetRcvShadows(BOOL on);
    int GenerateGlobalIllum() const;
    void SetGenerateGlobalIllum(BOOL on);
    BOOL GetMotBlurOnOff(TimeValue t) const;
    void SetMotBlurOnOff(TimeValue t, BOOL on);

    /// 1 is opaque. It can be keyed.
    float GetVisibility(TimeValue t, Interval* valid = nullptr) const;
    void SetVisibility(TimeValue t, float visibility);
    ULONG GetGBufID() const;
    void SetGBufID(ULONG id);

    /// The user's free text, by custom lines of `key = value`.
    void GetUserPropBuffer(MSTR& text) const;
    void SetUserPropBuffer(const MSTR& text);

    /// Offers INodeBakeProperties.
    BaseInterface* GetInterface(Interface_ID id) override;
    using ReferenceTarget::GetInterface;

    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    Class_ID ClassID() override { return {BASENODE_CLASS_ID, 0}; }
    int NumSubs() override { return NumRefs(); }
    Animatable* SubAnim(const int i) override { return GetReference(i); }
    int NumRefs() override;
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partId, RefMessage message,
                               BOOL propagate) override;
    void ReferenceChangedByHost(int i) override;
    /// The node itself: only `Interface::CloneNodes` copies nodes.
    RefTargetHandle Clone(RemapDir&) override { return this; }
    IOResult Save(ISave* save) override;
    IOResult Load(ILoad* load) override;

private:
    friend struct HostStandin::NodeState;

    /// The node's inside lies within the node, as scenes hold many nodes. It holds nothing aligned wider than a
    /// pointer, so it follows the base classes without a gap.
    static constexpr std::size_t STATE_SIZE = 168;
    alignas(void*) std::byte stateStorage[STATE_SIZE];
    /// The inside, which is where it always is.
    HostStandin::NodeState* state() const;
};

inline constexpr Interface_ID IINSTANCEMGR_INTERFACE(0x5ecd70b5, 0x59092257);

/// Finds and separates nodes that share an object.
class HOST_API IInstanceMgr {
public:
    enum MakeUniqueOpts {
        /// Every node gets an object of its own.
        kIndividual,
        /// The nodes go on sharing among themselves.
        kGroup,
    };

    static IInstanceMgr* GetInstanceMgr();

    /// Appends the scene's nodes that have the same base object, `source` included, and answers their number.
    int GetInstances(INode& source, INodeTab& instances);
    bool MakeObjectsUnique(const INodeTab& nodes, MakeUniqueOpts method);
};
