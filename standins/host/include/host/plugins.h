#pragma once

// The plug-ins that the host has loaded.

#include <host/types.h>

class ClassDesc;

/// The release (21000 is 3ds Max 2019) in the high word, the revision of the plug-in interface in the low one.
inline constexpr ULONG VERSION_3DSMAX = 21000U << 16 | 52U << 8;
HOST_API ULONG Get3DSMAXVersion();

/// One loaded plug-in file.
class HOST_API DllDesc {
public:
    DllDesc(MSTR fileName, MSTR description, const HINSTANCE handle, std::vector<ClassDesc*> classes)
        : fileName(std::move(fileName)),
          description(std::move(description)),
          handle(handle),
          classes(std::move(classes)) {}

    /// Without its folder.
    const MSTR& GetFileName() const { return fileName; }
    const MSTR& GetDescription() const { return description; }
    HINSTANCE GetHandle() const { return handle; }
    int NumberOfClasses() const { return static_cast<int>(classes.size()); }
    ClassDesc* operator[](const int i) const { return classes.at(i); }

private:
    MSTR fileName;
    MSTR description;
    HINSTANCE handle;
    std::vector<ClassDesc*> classes;
};

/// In the order of loading.
class HOST_API DllDir {
public:
    int Count() const;
    const DllDesc& operator[](int i) const;
};
