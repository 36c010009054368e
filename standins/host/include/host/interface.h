#pragma once

// The host application as plug-ins see it. Each group of methods is implemented with its subject.

#include <host/types.h>

class Atmospheric;
class Bitmap;
class BitmapInfo;
class DllDir;
class ExclList;
class HitByNameDlgCallback;
class IRollupWindow;
class IRenderElementMgr;
class INode;
class LogSys;
class Modifier;
class NameMaker;
class Object;
class PickModeCallback;
class PickNodeCallback;
class ShadowType;
class ViewExp;
class ViewWindow;
namespace MaxSDK {
class QmaxMainWindow;
}
struct IPoint2;
struct Point3;

using INodeTab = Tab<INode*>;

/// A copy has an object of its own, an instance shares it, and a reference shares it below a stack of its own.
enum CloneType { NODE_COPY, NODE_INSTANCE, NODE_REFERENCE };
class MtlBase;
class MtlBaseLib;
class RendProgressCallback;
class Renderer;
class Texmap;
class ViewExp;
enum RendType : int;
struct Point3;
struct RendParams;

class HOST_API TimeChangeCallback {
public:
    virtual ~TimeChangeCallback() = default;
    virtual void TimeChanged(TimeValue t) = 0;
};

class Interface;

class HOST_API RedrawViewsCallback {
public:
    virtual ~RedrawViewsCallback() = default;
    virtual void proc(Interface* ip) = 0;
};

inline constexpr DWORD REDRAW_BEGIN = 0x1;
inline constexpr DWORD REDRAW_INTERACTIVE = 0x2;
inline constexpr DWORD REDRAW_END = 0x4;
inline constexpr DWORD REDRAW_NORMAL = 0x8;

inline constexpr int TASK_MODE_CREATE = 0;
inline constexpr int TASK_MODE_MODIFY = 1;

/// The host's folders.
enum {
    APP_MAX_SYS_ROOT_DIR,
    APP_PLUGCFG_DIR,
    APP_SCENE_DIR,
    APP_IMAGE_DIR,
    APP_EXPORT_DIR,
    APP_AUTOBACK_DIR,
    APP_MATLIB_DIR,
    APP_SCRIPTS_DIR,
    APP_RENDER_OUTPUT_DIR,
    APP_RENDER_ASSETS_DIR,
    APP_PHOTOMETRIC_DIR,
    APP_TEMP_DIR,
};

class HOST_API Interface {
public:
    Interface(const Interface&) = delete;

    // Time

    TimeValue GetTime() const;
    /// Calls the time-change callbacks when the time is a new one.
    void SetTime(TimeValue t, BOOL redraw = TRUE);
    Interval GetAnimRange() const;
    void SetAnimRange(Interval range);
    void RegisterTimeChangeCallback(TimeChangeCallback* callback);
    void UnRegisterTimeChangeCallback(TimeChangeCallback* callback);

    // Redrawing

    /// Only asks for a redraw: the callbacks run once, from the main thread's message queue. Any thread may ask.
    void RedrawViews(TimeValue t, DWORD flags = REDRAW_NORMAL);
    /// Redraws before it returns.
    void ForceCompleteRedraw();
    /// These nest. A redraw asked for in between follows the last Enable.
    void DisableSceneRedraw();
    void EnableSceneRedraw();
    void RegisterRedrawViewsCallback(RedrawViewsCallback* callback);
    void UnRegisterRedrawViewsCallback(RedrawViewsCallback* callback);

    // The application

    /// In quiet mode nothing may wait for the user.
    BOOL GetQuietMode() const;
    /// Answers the former mode.
    BOOL SetQuietMode(BOOL quiet);
    /// The progress bar of a long task, which the user may ask to cancel (see <host/progress.h>).
    void ProgressStart(const MCHAR* title, BOOL showBar);
    void ProgressUpdate(int percent);
    void ProgressEnd();
    /// Whether the user asked to cancel the task under way.
    BOOL GetCancel() const;
    void SetCancel(BOOL cancel);
    /// Whether the host runs as a network-render server.
    BOOL IsNetServer() const;
    LogSys* Log();
    /// One of the APP_ folders, without a separator at the end. It exists.
    const MCHAR* GetDir(int which);
    DllDir& GetDllDir();
    void* CreateInstance(SClass_ID superClassId, Class_ID classId);

    // The scene's file. Failures go to the log.

    BOOL SaveToFile(const MCHAR* path, BOOL useNewFile = TRUE);
    BOOL LoadFromFile(const MCHAR* path);
    void FileReset(BOOL noPrompt = TRUE);
    /// As FileReset, but announced as a new scene that keeps nothing.
    void NewScene();
    /// Both are empty for a scene that has never been saved.
    const MSTR& GetCurFileName() const;
    const MSTR& GetCurFilePath() const;

    // Nodes and selection

    INode* GetRootNode();
    /// A child of the root, announced by NOTIFY_SCENE_ADDED_NODE. Without a name, it gets a unique one from its object.
    INode* CreateObjectNode(Object* object, const MCHAR* name = nullptr);
    /// The node's look-at target and the members of its group go with it; other children pass to its parent.
    int DeleteNode(INode* node, BOOL redraw = TRUE, BOOL overrideSlaves = FALSE);
    /// Look-at targets and group members are always cloned along. The results are appended in matching order.
    bool CloneNodes(const INodeTab& nodes, const Point3& offset, bool expandHierarchies, CloneType type,
                    INodeTab* resultSource = nullptr, INodeTab* resultTarget = nullptr);
    /// Answers the head of the new group, or null for no nodes.
    INode* GroupNodes(const INodeTab& nodes, const MCHAR* name = nullptr);
    /// On top of the node's stack, and of every instance's. False when the modifier cannot take the object.
    bool AddModifier(INode& node, Modifier& modifier);

    /// Both answer null for a node that is not in the scene. Case is ignored; of equal names the oldest is found.
    INode* GetINodeByHandle(ULONG handle);
    INode* GetINodeByName(const MCHAR* name);
    /// Replaces the number at the end of the name by one that no node has: "Box" becomes "Box001".
    void MakeNameUnique(MSTR& name);
    /// The caller deletes it. From the scene, it starts out with the names of all nodes.
    NameMaker* NewNameMaker(BOOL initFromScene = TRUE);

    int GetSelNodeCount();
    /// In the order of selection.
    INode* GetSelNode(int i);
    void SelectNode(INode* node, BOOL clearSelection = TRUE);
    void DeSelectNode(INode* node);
    void SelectNodeTab(const INodeTab& nodes, BOOL select, BOOL redraw = TRUE);
    void ClearNodeSelection(BOOL redraw = TRUE);

    /// The shadow type of the lights that use the global settings.
    ShadowType* GetGlobalShadowGenerator();
    void SetGlobalShadowGenerator(ShadowType* type);

    // Materials and the environment

    /// The material editor's 24 sample slots. They start out empty.
    MtlBase* GetMtlSlot(int slot);
    void PutMtlToMtlEditor(MtlBase* material, int slot);
    /// A library is a file of materials and maps. Loading replaces what `library` held. Failures go to the log.
    BOOL LoadMaterialLib(const MCHAR* path, MtlBaseLib* library);
    BOOL SaveMaterialLib(const MCHAR* path, MtlBaseLib* library);

    Point3 GetBackGround(TimeValue t, Interval& valid);
    void SetBackGround(TimeValue t, const Point3& color);
    Texmap* GetEnvironmentMap();
    void SetEnvironmentMap(Texmap* map);
    BOOL GetUseEnvironmentMap();
    void SetUseEnvironmentMap(BOOL on);
    int NumAtmospheric();
    Atmospheric* GetAtmospheric(int index);
    void AddAtmosphere(Atmospheric* atmospheric);
    void DeleteAtmosphere(int index);

    // Rendering

    /// Null until one is assigned: the host has no renderer of its own.
    Renderer* GetCurrentRenderer();
    Renderer* GetProductionRenderer() { return GetCurrentRenderer(); }
    void AssignCurRenderer(Renderer* renderer);
    IRenderElementMgr* GetCurRenderElementMgr();

    int GetRendWidth();
    void SetRendWidth(int width);
    int GetRendHeight();
    void SetRendHeight(int height);
    /// Of one pixel, in the platform's spelling.
    float GetRendApect();
    void SetRendApect(float aspect);
    float GetRendImageAspect();
    /// The film width, in millimetres.
    float GetRendApertureWidth();
    void SetRendApertureWidth(float width);
    BOOL GetRendHidden();
    void SetRendHidden(BOOL on);
    BOOL GetRendDisplacement();
    void SetRendDisplacement(BOOL on);
    BOOL GetRendAtmosphere();
    void SetRendAtmosphere(BOOL on);
    /// Whether a render is to be shown in a window. A new scene has it on, except in quiet mode.
    BOOL GetRendShowVFB();
    void SetRendShowVFB(BOOL on);
    /// Whether QuickRender saves to the file of GetRendFileBI.
    BOOL GetRendSaveFile();
    void SetRendSaveFile(BOOL on);
    BitmapInfo& GetRendFileBI();
    /// Regions, blow-ups and crops take their rectangle from the active viewport.
    RendType GetRendType();
    void SetRendType(RendType type);

    /// The dialog of <host/rendersetup.h>; it stays closed without a display. Closing it commits it.
    void OpenRenderDialog();
    void CloseRenderDialog();
    /// Gives the scene what the open dialog shows.
    void CommitRenderDialogParameters();

    void SetupRendParams(RendParams& params, ViewExp* view, RendType type);
    /// Renders the active view with the settings above, at the current time for TIME_PosInfinity. Without a target
    /// the host supplies the bitmap, and keeps it as the last rendered image. Answers 0 on failure.
    int QuickRender(TimeValue t = TIME_PosInfinity, Bitmap* target = nullptr, RendProgressCallback* progress = nullptr);
    Bitmap* GetLastRenderedImage();
    BOOL IsRenderActive();
    /// From now on the running render's progress callback answers RENDPROG_ABORT. Any thread may ask.
    void AbortRender();

    // Viewports

    /// Top, front, left and perspective; the last is active in a new scene.
    int getNumViewports() const;
    ViewExp& getViewExp(int index);
    ViewExp& GetActiveViewExp();
    int getActiveViewportIndex() const;
    /// False for an index that no viewport has.
    bool setActiveViewport(int index);

    /// The nearest node under the point that the filter accepts. The view keeps it as its closest hit.
    INode* PickNode(ViewExp* view, IPoint2 point, PickNodeCallback* filter = nullptr);
    /// Ends the current pick mode and gives the following clicks to this one.
    void SetPickMode(PickModeCallback* mode);
    void ClearPickMode();
    PickModeCallback* GetCurPickMode() const;
    /// One of the CID_ values of <host/viewport.h>. Setting it ends a pick mode.
    int GetCommandModeID() const;
    void SetCommandModeID(int id);
    /// Extended viewports (<host/viewwindow.h>). Unregistering the open one closes it.
    void RegisterViewWindow(ViewWindow* view);
    void UnRegisterViewWindow(ViewWindow* view);
    /// The viewport menu at a point of the window: the extended viewports that can be opened, and closing the open one.
    void PutUpViewMenu(HWND window, POINT point);

    // Windows, rollouts and dialogs

    /// The owner of the host's windows. It is never shown.
    HWND GetMAXHWnd();
    /// The Qt main window that takes toolbars; null until HostStandin::openMainWindow.
    MaxSDK::QmaxMainWindow* GetQmaxMainWindow();
    /// One of the host's own commands, such as MAXCOM_CUSTOMIZE_CUSTOMIZEUI; recorded (HostStandin::executedCommands).
    BOOL ExecuteMAXCommand(int id);
    /// Not to be released; null when there is no display.
    IRollupWindow* GetCommandPanelRollup();
    /// In TASK_MODE_MODIFY the command panel is open and shows the selected node; TASK_MODE_CREATE closes it.
    int GetCommandPanelTaskMode();
    void SetCommandPanelTaskMode(int mode);
    BOOL IsMtlDlgShowing();
    /// On what the material editor showed last, or else on the first slot that holds something.
    void OpenMtlDlg();
    void CloseMtlDlg();

    /// These dialogs are modal, and answer FALSE when they are cancelled. See <host/mainwindow.h>.
    BOOL DoExclusionListDialog(ExclList* list, BOOL forShadows = TRUE);
    BOOL DoHitByNameDialog(HitByNameDlgCallback* callback);
    /// Null also for "None". With `isNew` the caller must reference or delete what was chosen.
    MtlBase* DoMaterialBrowseDlg(HWND parent, DWORD flags, BOOL& isNew, BOOL& cancelled);

protected:
    Interface() = default;
};

/// The interface as objects get it while they are edited.
class HOST_API IObjParam : public Interface {};

// Later releases of the platform extend the interface in steps; here it is all one class.
using Interface7 = Interface;
using Interface11 = Interface;

HOST_API IObjParam* GetCOREInterface();
