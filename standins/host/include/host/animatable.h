#pragma once

// The root of the host's class hierarchy, and the interfaces that objects hand out by id.

#include <host/types.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class AssetEnumCallback;
class BaseInterface;
class IGraphNode;
class IGraphObjectManager;
class IObjParam;
class IParamBlock2;

using BlockID = short;

/// Something that can be asked for interfaces by their id.
class HOST_API InterfaceServer {
public:
    virtual ~InterfaceServer() = default;

    /// Null when there is no such interface.
    virtual BaseInterface* GetInterface(Interface_ID) { return nullptr; }
};

inline constexpr Interface_ID BASE_INTERFACE_ID(0, 1);

class HOST_API BaseInterface : public InterfaceServer {
public:
    virtual Interface_ID GetID() { return BASE_INTERFACE_ID; }
    BaseInterface* GetInterface(const Interface_ID id) override {
        return id == BASE_INTERFACE_ID || id == GetID() ? this : nullptr;
    }
};

/// Names an animatable for as long as it lives. Handles are never reused.
using AnimHandle = ULONGLONG;

// Flags of an animatable. The work flags are free for any algorithm that clears them first.
inline constexpr DWORD A_EVALUATING = 0x1;
inline constexpr DWORD A_MOD_DISABLED = 0x20;
inline constexpr DWORD A_MOD_DISABLED_INVIEWS = 0x100;
inline constexpr DWORD A_MOD_DISABLED_INRENDER = 0x200;
inline constexpr DWORD A_LOCK_TARGET = 0x40000; ///< Never deleted automatically.
inline constexpr DWORD A_WORK1 = 0x80000;
inline constexpr DWORD A_WORK2 = 0x100000;
inline constexpr DWORD A_IS_DELETED = 0x800000; ///< Out of the scene, kept only for undo.

// Flags of BeginEditParams and EndEditParams.
inline constexpr ULONG BEGIN_EDIT_CREATE = 0x1;
inline constexpr ULONG END_EDIT_REMOVEUI = 0x1;

/// Bytes that a plug-in has attached to an animatable. They are saved and cloned with it.
struct AppDataChunk {
    Class_ID classID;
    SClass_ID superClassID = 0;
    DWORD subID = 0;
    std::vector<BYTE> data;
};

enum SvTraverseStatus { SVT_PROCEED, SVT_DO_NOT_PROCEED, SVT_SKIP };

/// What an animatable has added to the schematic view's graph.
struct SvGraphNodeReference {
    IGraphNode* gNode = nullptr;
    SvTraverseStatus stat = SVT_PROCEED;
};

class HOST_API Animatable : public InterfaceServer {
public:
    static constexpr AnimHandle kInvalidAnimHandle = 0;

    Animatable();
    Animatable(const Animatable&) = delete;
    ~Animatable() override;

    static AnimHandle GetHandleByAnim(const Animatable* anim) { return anim ? anim->animHandle : kInvalidAnimHandle; }
    /// Null once the animatable has been deleted.
    static Animatable* GetAnimByHandle(AnimHandle handle);
    static void ClearFlagInAllAnimatables(DWORD mask);

    virtual void DeleteThis() { delete this; }

    virtual Class_ID ClassID() { return {0, 0}; }
    virtual SClass_ID SuperClassID() { return 0; }
    /// By default the name of the class descriptor with this object's ids.
    virtual void GetClassName(MSTR& name);
    MSTR ClassName();
    virtual BOOL IsSubClassOf(const Class_ID id) { return id == ClassID(); }

    using InterfaceServer::GetInterface;
    virtual void* GetInterface(ULONG /*id*/) { return nullptr; }
    virtual void* GetProperty(ULONG /*id*/) { return nullptr; }

    /// The object is about to be shown in, or leaves, the command panel. By default it has no rollouts.
    virtual void BeginEditParams(IObjParam*, ULONG /*flags*/, Animatable* /*prev*/ = nullptr) {}
    virtual void EndEditParams(IObjParam*, ULONG /*flags*/, Animatable* /*next*/ = nullptr) {}

    virtual int NumSubs() { return 0; }
    virtual Animatable* SubAnim(int /*i*/) { return nullptr; }
    virtual MSTR SubAnimName(int /*i*/) { return {}; }
    virtual int SubNumToRefNum(int /*subNum*/) { return -1; }
    /// By default, whether any sub-anim is.
    virtual BOOL IsAnimated();

    /// This host has no schematic view, and never asks.
    virtual SvGraphNodeReference SvTraverseAnimGraph(IGraphObjectManager*, Animatable* /*owner*/, int /*id*/,
                                                     DWORD /*flags*/) {
        return {};
    }

    virtual int NumParamBlocks() { return 0; }
    virtual IParamBlock2* GetParamBlock(int /*i*/) { return nullptr; }
    /// By default a search among the numbered blocks.
    virtual IParamBlock2* GetParamBlockByID(BlockID id);

    virtual int RenderBegin(TimeValue, ULONG /*flags*/ = 0) { return 0; }
    virtual int RenderEnd(TimeValue) { return 0; }

    /// Reports the files that the object uses (flags in <host/assets.h>). Overrides end by calling their base.
    virtual void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags);

    void SetAFlag(const DWORD mask) { animFlags |= mask; }
    void ClearAFlag(const DWORD mask) { animFlags &= ~mask; }
    bool TestAFlag(const DWORD mask) const { return (animFlags & mask) != 0; }

    /// Replaces a chunk with the same three ids.
    void AddAppDataChunk(AppDataChunk chunk);
    const AppDataChunk* GetAppDataChunk(Class_ID classId, SClass_ID superClassId, DWORD subId) const;
    BOOL RemoveAppDataChunk(Class_ID classId, SClass_ID superClassId, DWORD subId);
    std::span<const AppDataChunk> AppDataChunks() const {
        return appData ? std::span<const AppDataChunk>(*appData) : std::span<const AppDataChunk>();
    }

protected:
    /// Assignment copies what derived classes hold. Identity, flags and references stay with their object.
    Animatable& operator=(const Animatable&) { return *this; }

private:
    /// Handles never outgrow 32 bits, as the table that finds them by handle holds no more; every object has one, so
    /// it takes no more room than that.
    const std::uint32_t animHandle;
    DWORD animFlags = 0;
    /// Null for the many objects that never had a chunk.
    std::unique_ptr<std::vector<AppDataChunk>> appData;
};
