#pragma once

// Class descriptors, and the directory in which the host finds them.

#include <host/animatable.h>

class FPInterface;
class IAutoMParamDlg;
class IAutoSFXParamDlg;
class IMtlParams;
class Interface;
class IRendParams;
class ParamBlockDesc2;
class ReferenceMaker;
class ReferenceTarget;

/// Describes one class to the host and makes its instances.
class HOST_API ClassDesc : public InterfaceServer {
public:
    ClassDesc() = default;
    ClassDesc(const ClassDesc&) = delete;

    virtual int IsPublic() = 0;
    /// The pointer must be one to the super class's base (a Texmap*, an Object*), whose first base is Animatable.
    virtual void* Create(BOOL loading = FALSE) = 0;
    virtual const MCHAR* ClassName() = 0;
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;
    virtual const MCHAR* Category() = 0;
    /// The name that scripts use; without one they use ClassName.
    virtual const MCHAR* InternalName() { return nullptr; }
    virtual HINSTANCE HInstance() { return nullptr; }
    /// Whether the user may create one now.
    virtual BOOL OkToCreate(Interface*) { return TRUE; }

    virtual int NumParamBlockDescs() { return 0; }
    virtual ParamBlockDesc2* GetParamBlockDesc(int /*i*/) { return nullptr; }

    /// The interfaces published with this class as their owner. They enter and leave by themselves.
    int NumInterfaces() const { return static_cast<int>(publishedInterfaces.size()); }
    FPInterface* GetInterfaceAt(const int i) const { return publishedInterfaces.at(i); }
    BaseInterface* GetInterface(Interface_ID id) override;
    FPInterface* GetInterface(const MCHAR* name);
    void AddInterface(FPInterface* published);
    void RemoveInterface(FPInterface* published);

    ~ClassDesc() override;

private:
    std::vector<FPInterface*> publishedInterfaces;
};

/// The descriptor of a class that keeps its state in parameter blocks.
class HOST_API ClassDesc2 : public ClassDesc {
public:
    ~ClassDesc2() override;

    int NumParamBlockDescs() override { return static_cast<int>(blockDescs.size()); }
    ParamBlockDesc2* GetParamBlockDesc(const int i) override { return blockDescs.at(i); }
    ParamBlockDesc2* GetParamBlockDescByID(BlockID id);

    /// Makes each block that names a reference number, with its defaults, and puts it into that slot of `owner`.
    void MakeAutoParamBlocks(ReferenceMaker* owner);
    /// Sets every parameter of the owner's blocks back to its default.
    void Reset(ReferenceMaker* owner, BOOL updateUI = TRUE, BOOL callSetHandlers = TRUE);
    /// Redraws the open rollouts of all blocks.
    void InvalidateUI();

    // The rollouts of the blocks: in the command panel, the material editor and the render dialog.
    void BeginEditParams(IObjParam* ip, ReferenceMaker* owner, ULONG flags, Animatable* prev);
    void EndEditParams(IObjParam* ip, ReferenceMaker* owner, ULONG flags, Animatable* next);
    IAutoMParamDlg* CreateParamDlgs(HWND editor, IMtlParams* params, ReferenceTarget* owner);
    IAutoSFXParamDlg* CreateParamDialogs(IRendParams* params, ReferenceTarget* owner);
    void RestoreRolloutState();

private:
    friend class ParamBlockDesc2;

    std::vector<ParamBlockDesc2*> blockDescs;
};

/// Every class that the host knows: its own, then those of the plug-ins in the order of loading.
class HOST_API ClassDirectory {
public:
    static ClassDirectory& GetInstance();

    /// Null when there is none.
    ClassDesc* FindClass(SClass_ID superClassId, Class_ID classId) const;
    /// By internal name or class name, as scripts do: case is ignored, and a blank counts as an underscore.
    ClassDesc* FindClass(const MCHAR* name) const;
    std::vector<ClassDesc*> Classes() const;

    /// False when another class has the same ids.
    bool AddClass(ClassDesc* desc);
    void RemoveClass(ClassDesc* desc);
};

/// A new instance, or null for an unknown class.
HOST_API void* CreateInstance(SClass_ID superClassId, Class_ID classId);
