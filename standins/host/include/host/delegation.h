#pragma once

// Objects that have another one do their work. They offer these through GetInterface.

#include <host/animatable.h>

class Mtl;
class ReferenceTarget;

inline constexpr ULONG I_MAXSCRIPTPLUGIN = 0x1000;

/// A plug-in that is written as a script.
class HOST_API MSPlugin {
public:
    /// The instance of the class that it extends; null when it extends none.
    virtual ReferenceTarget* get_delegate() = 0;

protected:
    ~MSPlugin() = default;
};

inline constexpr Interface_ID IID_XREF_MATERIAL(0x41c92e07, 0x6b1d50a3);

/// A material that is kept in another scene's file.
class HOST_API IXRefMaterial : public BaseInterface {
public:
    Interface_ID GetID() override { return IID_XREF_MATERIAL; }

    /// Null while the file is missing.
    virtual Mtl* GetSourceMaterial() = 0;
};
