#pragma once

// The description of a parameter block: a table with one row per parameter.
//
//     const ParamRow LIGHT_PARAMS[] = {
//         boolParam(LightParam::ON, u"on", true).animatable().checkBox(MAIN, IDC_ON).caption(u"On"),
//         floatParam(LightParam::INTENSITY, u"intensity", 50.f).range(0.f, 999999.f).animatable()
//             .spinner(MAIN, IDC_INTENSITY_EDIT, IDC_INTENSITY_SPIN).caption(u"Intensity:"),
//     };
//     ParamBlockDesc2 lightBlock({.name = u"LightPb", .classDesc = &lightClass, .version = 3,
//                                 .rollouts = {{MAIN, IDD_LIGHT, u"Light", &mainProc}}}, LIGHT_PARAMS);

#include <host/assets.h>
#include <host/classdesc.h>
#include <host/color.h>
#include <host/paramtype.h>

#include <unordered_map>

class IParamMap2;
class PBBitmap;
class ParamMap2UserDlgProc;

/// One value of a parameter. Its type says which member counts (see ParamStorage).
struct PB2Value {
    int i = 0;
    float f = 0.f;
    Point3 p;
    float alpha = 1.f; ///< With `p`, the fourth float.
    ReferenceTarget* r = nullptr;
    MSTR s;
    MaxSDK::AssetManagement::AssetUser asset;
    std::shared_ptr<PBBitmap> bm;
};

/// Hears of the reads and writes of the parameters that name it.
class HOST_API PBAccessor : public InterfaceServer {
public:
    enum tab_changes { tab_insert, tab_append, tab_delete, tab_ref_deleted, tab_setcount };

    /// May change the number, point or colour that the reader is about to get.
    virtual void Get(PB2Value&, ReferenceMaker* /*owner*/, ParamID, int /*tabIndex*/, TimeValue, Interval& /*valid*/) {}
    /// Called after the value has been stored and before dependents are told. It may write to the block.
    /// After an undo or redo it is called too; its writes to blocks are then dropped, having been undone themselves.
    virtual void Set(PB2Value&, ReferenceMaker* /*owner*/, ParamID, int /*tabIndex*/, TimeValue) {}
    virtual void TabChanged(tab_changes, Tab<PB2Value>*, ReferenceMaker* /*owner*/, ParamID, int /*tabIndex*/,
                            int /*count*/) {}
};

/// Decides which values a parameter accepts. Clearing a reference is always accepted.
class HOST_API PBValidator : public InterfaceServer {
public:
    virtual BOOL Validate(PB2Value& value) = 0;
    virtual BOOL Validate(PB2Value& value, ReferenceMaker* /*owner*/, ParamID, int /*tabIndex*/) {
        return Validate(value);
    }
};

// Flags of a parameter.
inline constexpr DWORD P_ANIMATABLE = 0x1;
inline constexpr DWORD P_TRANSIENT = 0x2; ///< Not saved.
inline constexpr DWORD P_INVISIBLE = 0x10;
inline constexpr DWORD P_RESET_DEFAULT = 0x20;
inline constexpr DWORD P_SUBANIM = 0x40;
inline constexpr DWORD P_VARIABLE_SIZE = 0x1000;
inline constexpr DWORD P_READ_ONLY = 0x8000;    ///< For scripts.
inline constexpr DWORD P_OBSOLETE = 0x40000000; ///< Kept so that old scenes load; scripts do not find it.

/// How a stored number is shown to the user and to scripts.
enum class ParamDimension { NONE, WORLD, ANGLE, PERCENT };

enum EditSpinnerType {
    EDITTYPE_INT,
    EDITTYPE_FLOAT,
    EDITTYPE_UNIVERSE,
    EDITTYPE_POS_INT,
    EDITTYPE_POS_FLOAT,
    EDITTYPE_POS_UNIVERSE,
    EDITTYPE_TIME,
};
inline constexpr float SPIN_AUTOSCALE = -1.f;

enum ControlType2 {
    TYPE_NO_CONTROL,
    TYPE_SPINNER,
    TYPE_RADIO,
    TYPE_SINGLECHEKBOX,
    TYPE_CHECKBUTTON,
    TYPE_COLORSWATCH,
    TYPE_EDITBOX,
    TYPE_INT_COMBOBOX,
    TYPE_TEXMAPBUTTON,
    TYPE_MTLBUTTON,
    TYPE_PICKNODEBUTTON,
    TYPE_NODELISTBOX,
    TYPE_FILEOPENBUTTON,
    TYPE_FILESAVEBUTTON,
};

struct ComboItem {
    MSTR text;
    int value = 0;
};

struct RadioButtonItem {
    int controlId = 0;
    MSTR text;
    int value = 0;
};

/// The controls that show one parameter.
struct ParamUi {
    ControlType2 type = TYPE_NO_CONTROL;
    MapID rollout = 0;
    /// A spinner has an edit field and a spin button for each component, a radio group one id per item, a node list
    /// its list box and its add and remove buttons (0 for none). A table repeats them for each entry.
    std::vector<int> controlIds;
    EditSpinnerType editType = EDITTYPE_FLOAT;
    float spinScale = SPIN_AUTOSCALE;
    /// Of a combo box or a radio group, in the order shown.
    std::vector<ComboItem> items;
    /// The label, or the text on a check box or button. Without one the local name is shown.
    MSTR caption;
    /// The title of the group box around it.
    MSTR group;
    MSTR tooltip;
    /// The title of a file dialog, or the prompt while a node is picked.
    MSTR prompt;
    /// As "LUT files (*.cube)|*.cube|".
    MSTR fileTypes;
};

/// All that is declared about one parameter.
struct HOST_API ParamDef {
    ParamID ID = 0;
    /// The name that scripts use.
    MSTR int_name;
    MSTR local_name;
    ParamType2 type = TYPE_FLOAT;
    DWORD flags = 0;
    /// In stored units. Every entry of a table starts with it.
    PB2Value def;
    int tab_size = 0;
    ParamDimension dim = ParamDimension::NONE;
    /// In shown units, in both `i` and `f`. The range binds spinners and scripts, not writes from C++.
    bool has_range = false;
    struct Limit {
        int i;
        float f;
    };
    Limit range_low{std::numeric_limits<int>::min(), -std::numeric_limits<float>::max()};
    Limit range_high{std::numeric_limits<int>::max(), std::numeric_limits<float>::max()};
    /// The owner's sub-map or sub-material slot that the parameter (a table: its first entry) is; -1 for none.
    int subobj_no = -1;
    MaxSDK::AssetManagement::AssetType asset_type = MaxSDK::AssetManagement::kOtherAsset;
    PBAccessor* accessor = nullptr;
    PBValidator* validator = nullptr;
    ParamUi ui;

    float ToShown(float stored) const;
    float ToStored(float shown) const;
};

/// A row of a block's table: made by one of the functions below and refined by chained calls.
class HOST_API ParamRow {
public:
    ParamRow(ParamID id, MSTR name, ParamType2 type);

    const ParamDef& definition() const { return def; }

    ParamRow& animatable() { return flag(P_ANIMATABLE); }
    ParamRow& transient() { return flag(P_TRANSIENT); }
    ParamRow& invisible() { return flag(P_INVISIBLE); }
    ParamRow& resetDefault() { return flag(P_RESET_DEFAULT); }
    ParamRow& subAnim() { return flag(P_SUBANIM); }
    ParamRow& readOnly() { return flag(P_READ_ONLY); }
    ParamRow& obsolete() { return flag(P_OBSOLETE); }
    ParamRow& flag(DWORD mask);

    /// Makes it a table of that many entries, whose count can change.
    ParamRow& table(int initialCount = 0);
    ParamRow& defaultValue(PB2Value value);
    ParamRow& range(double low, double high);
    ParamRow& dimension(ParamDimension shownAs);
    /// Without one it is the script name.
    ParamRow& localName(MSTR name);
    /// Its sub-map or sub-material number; this makes it a sub-anim too.
    ParamRow& subObject(int number);
    ParamRow& assetType(MaxSDK::AssetManagement::AssetType type);
    ParamRow& accessor(PBAccessor* listener);
    ParamRow& validator(PBValidator* judge);

    // A control id of 0 is chosen by the host, which then gives every component of a point and every initial entry of
    // a table its control. <host/parammap.h> tells how a rollout is laid out.

    /// The edit type follows from the parameter's type and dimension.
    ParamRow& spinner(MapID rollout, int editId = 0, int spinId = 0);
    /// Edit and spin ids in turn, for the components of a point or the entries of a table.
    ParamRow& spinners(MapID rollout, std::vector<int> editAndSpinIds);
    ParamRow& editType(EditSpinnerType type);
    ParamRow& spinScale(float step);
    ParamRow& checkBox(const MapID rollout, const int id = 0) { return control(TYPE_SINGLECHEKBOX, rollout, {id}); }
    ParamRow& checkButton(const MapID rollout, const int id = 0) { return control(TYPE_CHECKBUTTON, rollout, {id}); }
    ParamRow& colorSwatch(const MapID rollout, const int id = 0) { return control(TYPE_COLORSWATCH, rollout, {id}); }
    ParamRow& editBox(const MapID rollout, const int id = 0) { return control(TYPE_EDITBOX, rollout, {id}); }
    ParamRow& texmapButton(const MapID rollout, const int id = 0) { return control(TYPE_TEXMAPBUTTON, rollout, {id}); }
    ParamRow& mtlButton(const MapID rollout, const int id = 0) { return control(TYPE_MTLBUTTON, rollout, {id}); }
    ParamRow& pickNodeButton(const MapID rollout, const int id = 0) {
        return control(TYPE_PICKNODEBUTTON, rollout, {id});
    }
    ParamRow& nodeListBox(MapID rollout, int listId, int addId = 0, int removeId = 0);
    ParamRow& fileOpenButton(MapID rollout, int id, MSTR fileTypes);
    ParamRow& fileSaveButton(MapID rollout, int id, MSTR fileTypes);
    ParamRow& comboBox(MapID rollout, int id, std::vector<ComboItem> items);
    ParamRow& comboBox(const MapID rollout, std::vector<ComboItem> items) {
        return comboBox(rollout, 0, std::move(items));
    }
    ParamRow& radioButtons(MapID rollout, const std::vector<RadioButtonItem>& buttons);
    /// Any kind of control, with its ids as ParamUi lists them.
    ParamRow& control(ControlType2 type, MapID rollout, std::vector<int> ids);
    /// The ids of the control that the row already has, in the same order.
    ParamRow& controlIds(std::vector<int> ids);

    ParamRow& caption(MSTR text);
    ParamRow& group(MSTR title);
    ParamRow& tooltip(MSTR text);
    ParamRow& prompt(MSTR text);

private:
    ParamDef def;
};

HOST_API ParamRow boolParam(ParamID id, MSTR name, bool initial = false);
HOST_API ParamRow intParam(ParamID id, MSTR name, int initial = 0);
HOST_API ParamRow floatParam(ParamID id, MSTR name, float initial = 0.f);
/// In ticks; spinners show it in frames.
HOST_API ParamRow timeParam(ParamID id, MSTR name, TimeValue initial = 0);
HOST_API ParamRow worldParam(ParamID id, MSTR name, float initial = 0.f);
HOST_API ParamRow angleParam(ParamID id, MSTR name, float radians = 0.f);
HOST_API ParamRow percentParam(ParamID id, MSTR name, float fraction = 0.f);
HOST_API ParamRow colorParam(ParamID id, MSTR name, Color initial = {});
HOST_API ParamRow alphaColorParam(ParamID id, MSTR name, AColor initial = {});
HOST_API ParamRow point3Param(ParamID id, MSTR name, Point3 initial = {});
HOST_API ParamRow stringParam(ParamID id, MSTR name, MSTR initial = {});
HOST_API ParamRow fileParam(ParamID id, MSTR name, MaxSDK::AssetManagement::AssetType type);
HOST_API ParamRow bitmapParam(ParamID id, MSTR name);
HOST_API ParamRow texmapParam(ParamID id, MSTR name);
HOST_API ParamRow mtlParam(ParamID id, MSTR name);
HOST_API ParamRow nodeParam(ParamID id, MSTR name);
HOST_API ParamRow referenceParam(ParamID id, MSTR name);
/// Holds the id of a parameter that only old scenes have.
HOST_API ParamRow obsoleteParam(ParamID id, ParamType2 type, MSTR name = u"removedParam");

inline constexpr DWORD APPENDROLL_CLOSED = 0x1;

/// One rollout of a block. It shows the rows that name it, and the further controls of its dialog template.
struct RolloutDesc {
    MapID id = 0;
    int dialogTemplate = 0;
    MSTR title{};
    ParamMap2UserDlgProc* proc = nullptr;
    DWORD flags = 0;
};

/// What is declared about a block as a whole.
struct BlockHeader {
    static constexpr int NO_AUTO_CONSTRUCT = -1;

    BlockID id = 0;
    MSTR name{};
    MSTR localName{};
    ClassDesc2* classDesc = nullptr;
    /// Saved with each block, for post-load callbacks to read.
    DWORD version = 0;
    /// The owner's slot that ClassDesc2::MakeAutoParamBlocks puts the block into.
    int reference = 0;
    std::vector<RolloutDesc> rollouts{};
};

namespace HostStandin {

/// An open rollout, as far as blocks and their descriptions know it.
class HOST_API ParamView {
public:
    virtual ~ParamView() = default;

    virtual IParamBlock2* shownBlock() = 0;
    virtual MapID rolloutId() = 0;
    virtual IParamMap2* paramMap() = 0;
    /// The controls are out of date: those of one parameter, or all for -1. Called on the thread that changed it.
    virtual void invalidateParam(ParamID id) = 0;
};

} // namespace HostStandin

/// The description that all blocks of one kind share. It must outlive them.
class HOST_API ParamBlockDesc2 {
public:
    /// Throws std::logic_error for an id that is declared twice.
    explicit ParamBlockDesc2(BlockHeader header, std::span<const ParamRow> rows = {});
    ParamBlockDesc2(const ParamBlockDesc2&) = delete;
    ~ParamBlockDesc2();

    /// For tables that are put together at run time, before the first block is made.
    void AddParam(const ParamRow& row);
    void SetClassDesc(ClassDesc2* classDesc);

    const BlockHeader& Header() const { return blockHeader; }
    DWORD Version() const { return blockHeader.version; }
    int Count() const { return static_cast<int>(defs.size()); }
    std::span<const ParamDef> ParamDefs() const { return defs; }

    /// These two answer -1 when there is no such parameter. Names ignore case.
    int IDtoIndex(ParamID id) const;
    int NameToIndex(const MCHAR* name) const;
    ParamID IndextoID(const int index) const { return defs.at(index).ID; }
    /// Throws MaxSDK::Util::OutOfRangeException for an unknown id.
    const ParamDef& GetParamDef(ParamID id) const;

    /// Has the open rollouts redrawn.
    void InvalidateUI(ParamID id = -1, int tabIndex = -1);
    /// Only those that show `block`.
    void InvalidateUI(const IParamBlock2& block, ParamID id);

    void AttachView(HostStandin::ParamView* view);
    void DetachView(HostStandin::ParamView* view);
    std::vector<HostStandin::ParamView*> Views() const;

private:
    friend class ClassDesc2;

    BlockHeader blockHeader;
    std::vector<ParamDef> defs;
    std::unordered_map<ParamID, int> indices;
    std::vector<HostStandin::ParamView*> views;
};
