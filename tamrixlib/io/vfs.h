#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/stream.h"

namespace Tamrix::Io {

/// Files for reading, wherever they lie. Several threads may use one at a time.
class TAMRIXLIB_API VirtualFileSystem : public Polymorphic {
public:
    /// The stream does not depend on this object. Throws Exception::fileAccess.
    virtual AutoPtr<SeekableBinaryInputStream> openForReading(const Path& path) const = 0;
    virtual bool fileExists(const Path& path) const = 0;
    /// Equal for two paths of one file. Throws for a missing file.
    virtual uint64_t fileId(const Path& path) const = 0;
    /// -1 for a missing file.
    virtual int64_t fileSize(const Path& path) const = 0;
    /// The files with one of the extensions, or all when none is given.
    virtual Stack<Path> getFiles(const Path& directory, Flags<GetFiles> flags,
                                 ArrayView<const String> extensions) const = 0;
};

/// The real file system.
class TAMRIXLIB_API SystemVfs : public VirtualFileSystem {
public:
    AutoPtr<SeekableBinaryInputStream> openForReading(const Path& path) const override;
    bool fileExists(const Path& path) const override;
    uint64_t fileId(const Path& path) const override;
    int64_t fileSize(const Path& path) const override;
    Stack<Path> getFiles(const Path& directory, Flags<GetFiles> flags,
                         ArrayView<const String> extensions) const override;
};

/// The real file system, with every path taken from a root folder. Listed paths begin with the root.
class TAMRIXLIB_API DirectoryVfs : public VirtualFileSystem {
public:
    explicit DirectoryVfs(const Path& root) : root(root) {}

    AutoPtr<SeekableBinaryInputStream> openForReading(const Path& path) const override;
    bool fileExists(const Path& path) const override;
    uint64_t fileId(const Path& path) const override;
    int64_t fileSize(const Path& path) const override;
    Stack<Path> getFiles(const Path& directory, Flags<GetFiles> flags,
                         ArrayView<const String> extensions) const override;

private:
    Path root;
};

/// Several file systems as one. Those added earlier override those added later, but listings join them all.
class TAMRIXLIB_API CombinedVfs : public VirtualFileSystem {
public:
    /// Must not run beside any other use.
    void addSystem(SharedPtr<VirtualFileSystem> system);

    AutoPtr<SeekableBinaryInputStream> openForReading(const Path& path) const override;
    bool fileExists(const Path& path) const override;
    uint64_t fileId(const Path& path) const override;
    int64_t fileSize(const Path& path) const override;
    Stack<Path> getFiles(const Path& directory, Flags<GetFiles> flags,
                         ArrayView<const String> extensions) const override;

private:
    Stack<SharedPtr<VirtualFileSystem>> systems;
};

} // namespace Tamrix::Io
