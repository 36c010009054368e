#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/optional.h"

namespace Tamrix {

/// Gives a module's "FILE" resources paths on disk, for code that reads files only by name. The files lie in a
/// temporary folder of their own and live as long as this object.
class TAMRIXLIB_API Resources : public Noncopyable {
public:
    /// The resources of the program, extracted into the system's temporary folder.
    explicit Resources(const Io::Path& module = {});
    /// `module` names a loaded module; an empty path means the program.
    Resources(const Io::Path& module, const Io::Path& temporaryRoot);
    ~Resources();

    /// Writes the file on first use. Nothing when there is no such resource.
    Optional<Io::Path> getResourcePath(const String& name);

private:
    Io::Path directory;
    Stack<Io::Path> extracted;
    Io::Path module;
};

} // namespace Tamrix
