#pragma once

// Function publishing: interfaces whose functions can be called by id or by name, from scripts and other plug-ins.

#include <host/animatable.h>
#include <host/color.h>
#include <host/paramtype.h>

#include <optional>

class Bitmap;
class ClassDesc;
class FPInterfaceDesc;
class INode;
class ReferenceTarget;
class Value;

using FunctionID = short;
inline constexpr FunctionID FP_NO_FUNCTION = -1;

using FPStatus = int;
inline constexpr FPStatus FPS_FAIL = 0;
inline constexpr FPStatus FPS_OK = 1;
inline constexpr FPStatus FPS_NO_SUCH_FUNCTION = -1;

/// An argument or a result. Its type says which member counts; it owns nothing that it points to. A text is kept as
/// the pointer that was loaded, never copied: whoever loads one keeps it alive until the value has been read.
class HOST_API FPValue {
public:
    FPValue() = default;
    template <class T>
    FPValue(const ParamType2 valueType, T&& value) {
        Load(valueType, std::forward<T>(value));
    }

    /// Numbers convert to the member that the type names.
    template <class T>
    requires std::is_arithmetic_v<T>
    void Load(const ParamType2 valueType, const T value) {
        if constexpr (std::is_integral_v<T>) {
            loadInteger(valueType, static_cast<LONGLONG>(value));
        } else {
            loadReal(valueType, value);
        }
    }
    void Load(ParamType2 valueType, const Point2& value);
    void Load(ParamType2 valueType, const Point3& value);
    void Load(ParamType2 valueType, const Color& value);
    void Load(ParamType2 valueType, const MCHAR* value);
    void Load(ParamType2 valueType, const Interval& value);
    void Load(ParamType2 valueType, INode* value);
    void Load(ParamType2 valueType, ReferenceTarget* value);
    void Load(ParamType2 valueType, Tab<INode*> value);
    void Load(ParamType2 valueType, Value* value);
    void Load(ParamType2 valueType, int* value);

    ParamType2 type = TYPE_VOID;
    int i = 0;                    ///< TYPE_INT, TYPE_BOOL, TYPE_TIMEVALUE
    float f = 0.f;                ///< TYPE_FLOAT, TYPE_WORLD, TYPE_ANGLE, TYPE_PCNT_FRAC
    LONGLONG i64 = 0;             ///< TYPE_INT64
    double dbl = 0.0;             ///< TYPE_DOUBLE
    Point3 p;                     ///< Points and colours
    const MCHAR* s = nullptr;     ///< TYPE_STRING, TYPE_FILENAME: the loaded pointer itself
    Interval intvl;               ///< TYPE_INTERVAL
    INode* n = nullptr;           ///< TYPE_INODE
    ReferenceTarget* r = nullptr; ///< TYPE_REFTARG, TYPE_MTL, TYPE_TEXMAP
    Tab<INode*> n_tab;            ///< TYPE_INODE_TAB
    Value* v = nullptr;           ///< TYPE_VALUE: a value of the script language
    int* iptr = nullptr;          ///< TYPE_INT_BP

private:
    void loadInteger(ParamType2 valueType, LONGLONG value);
    void loadReal(ParamType2 valueType, double value);
};

/// The arguments of a call. Reading one that is not there throws MaxSDK::Util::OutOfRangeException.
struct FPParams {
    FPParams() = default;
    FPParams(const std::initializer_list<FPValue> arguments) : params(arguments) {}

    Tab<FPValue> params;
};

struct FPParamDef {
    MSTR internal_name{};
    ParamType2 type = TYPE_INT;
    MSTR description{};
    /// The lowest and highest value that scripts may pass.
    std::optional<std::pair<double, double>> range{};
};

struct FPFunctionDef {
    FunctionID ID = 0;
    MSTR internal_name{};
    MSTR description{};
    ParamType2 result_type = TYPE_VOID;
    std::vector<FPParamDef> params{};
};

inline constexpr Interface_ID FPINTERFACE_ID(0, 2);

class HOST_API FPInterface : public BaseInterface {
public:
    virtual FPInterfaceDesc* GetDesc() = 0;
    /// Calls the function with that id; the default knows none. `params` may be null for a call without arguments:
    /// scripts pass no list to a function that takes none.
    virtual FPStatus _dispatch_fn(FunctionID, TimeValue, FPValue& /*result*/, FPParams* /*params*/) {
        return FPS_NO_SUCH_FUNCTION;
    }

    FPStatus Invoke(FunctionID id, TimeValue t, FPValue& result, FPParams* params = nullptr);
    /// At the current time.
    FPStatus Invoke(FunctionID id, FPValue& result, FPParams* params = nullptr);
    /// Ignores case. FP_NO_FUNCTION when there is none.
    FunctionID FindFn(const MCHAR* name);

    Interface_ID GetID() override;
    BaseInterface* GetInterface(Interface_ID id) override;
};

// Flags of an interface.
inline constexpr USHORT FP_MIXIN = 0x2; ///< Each object of the class implements it, and hands it out by its id.
inline constexpr USHORT FP_CORE = 0x4;  ///< Belongs to the host as a whole.

/// The table of an interface's functions. It enters itself into its class descriptor, or with FP_CORE into the host.
class HOST_API FPInterfaceDesc : public FPInterface {
public:
    FPInterfaceDesc(Interface_ID id, MSTR name, MSTR description, ClassDesc* owner, USHORT flags,
                    std::vector<FPFunctionDef> functions);
    FPInterfaceDesc(const FPInterfaceDesc&) = delete;
    ~FPInterfaceDesc() override;

    FPInterfaceDesc* GetDesc() override { return this; }
    /// Null when there is none.
    const FPFunctionDef* GetFnDef(FunctionID id) const;

    const Interface_ID ID;
    const MSTR internal_name;
    const MSTR description;
    /// Null once the class descriptor is gone.
    ClassDesc* cd;
    const USHORT flags;
    const std::vector<FPFunctionDef> functions;
};

/// An interface with a single instance, which is its own description.
class HOST_API FPStaticInterface : public FPInterfaceDesc {
public:
    using FPInterfaceDesc::FPInterfaceDesc;
};

/// An interface that objects derive from. Their GetDesc answers a static description with FP_MIXIN.
class HOST_API FPMixinInterface : public FPInterface {};

/// An interface of a class, or null.
HOST_API FPInterface* GetInterface(SClass_ID superClassId, Class_ID classId, Interface_ID id);
/// An interface with FP_CORE, or null.
HOST_API FPInterface* GetCOREInterface(Interface_ID id);
HOST_API int NumCOREInterfaces();
HOST_API FPInterface* GetCOREInterfaceAt(int i);
