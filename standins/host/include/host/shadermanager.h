#pragma once

// The realistic viewports show a map through one of their own shaders, whose parameters the map supplies by name.

#include <host/publishing.h>

namespace MaxSDK::Graphics {

inline constexpr Interface_ID ISHADER_MANAGER_INTERFACE_ID(0x3fc568b8, 0x0eea1adf);
inline constexpr Interface_ID ISHADER_MANAGER_CREATOR_INTERFACE_ID(0x56e81398, 0x7f816f4f);
inline constexpr Interface_ID IPARAMETER_TRANSLATOR_INTERFACE_ID(0x31230111, 0x1c385ce3);

/// Gives a viewport shader the values of its parameters.
class HOST_API IParameterTranslator : public BaseInterface {
public:
    enum ShaderParameterType { TypeFloat, TypeInt, TypeBool, TypeFloat4, TypeTexture };
    enum SubMtlBaseType { SubMaterial, SubTexmap };

    Interface_ID GetID() override { return IPARAMETER_TRANSLATOR_INTERFACE_ID; }

    /// `value` points to a float, an int (also for a switch), a Point4 or the MSTR of a texture's file. False, with
    /// nothing written, for a parameter that keeps the shader's default.
    virtual bool GetParameterValue(TimeValue t, const MCHAR* name, void* value, ShaderParameterType type) = 0;
    /// The parameter that a sub-material or sub-map feeds; false for none.
    virtual bool GetShaderInputParameterName(SubMtlBaseType, int /*slot*/, MSTR& /*name*/) { return false; }
    /// Comes before the values are asked for. False when there was nothing to prepare.
    virtual bool OnPreParameterTranslate() { return false; }
};

/// Says which shader stands for a material or a map. Nothing is drawn with it here.
class HOST_API IShaderManager final : public BaseInterface {
public:
    enum ShaderType { ShaderTypeMetaSL };

    Interface_ID GetID() override { return ISHADER_MANAGER_INTERFACE_ID; }

    const ShaderType type;
    const MSTR className;
    /// Empty for the shaders that come with the host.
    const MSTR fileName;
    ReferenceTarget* const owner;

private:
    friend class IShaderManagerCreator;

    IShaderManager(const ShaderType type, const MCHAR* className, const MCHAR* fileName, ReferenceTarget* owner)
        : type(type), className(className), fileName(fileName), owner(owner) {}
    ~IShaderManager() override = default;
};

class HOST_API IShaderManagerCreator final : public FPStaticInterface {
public:
    using FPStaticInterface::FPStaticInterface;

    /// The core interface ISHADER_MANAGER_CREATOR_INTERFACE_ID.
    static IShaderManagerCreator* GetInstance();

    /// The owner hands it back before it goes.
    IShaderManager* CreateShaderManager(IShaderManager::ShaderType type, const MCHAR* className, const MCHAR* fileName,
                                        ReferenceTarget* owner);
    void DeleteShaderManager(IShaderManager* manager);
};

} // namespace MaxSDK::Graphics
