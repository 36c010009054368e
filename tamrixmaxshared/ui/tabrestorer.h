#pragma once

// Undo for table parameters of floats, integers and nodes.

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixmaxshared/undostep.h"

#include <host/paramblock.h>

namespace Tamrix::Utils {

/// Remembers a table's whole contents. A table of another type fails the internal check.
class TabRestoreObj final : public RestoreObj {
public:
    TabRestoreObj(IParamBlock2& block, ParamID id);

    bool hasTableChanged() const { return read() != before; }

    void Restore(int isUndo) override;
    void Redo() override { write(after); }
    MSTR Description() override { return u"Table contents"; }

private:
    struct Entry {
        float floatValue = 0.f;
        int intValue = 0;
        ULONG nodeHandle = 0;
        /// The controller of a keyed entry.
        TargetLock keys;

        bool operator==(const Entry& other) const;
    };

    IParamBlock2* getBlock() const { return static_cast<IParamBlock2*>(blockLock.get()); }
    Stack<Entry> read() const;
    void write(const Stack<Entry>& entries) const;

    const TargetLock blockLock;
    const ParamID id;
    const Stack<Entry> before;
    Stack<Entry> after;
};

/// Makes what its scope does to some tables one named undo step. Nothing else is recorded meanwhile.
class TabUndoScope {
public:
    TabUndoScope(IParamBlock2& block, ArrayView<const ParamID> ids, String name);
    TabUndoScope(const TabUndoScope&) = delete;
    ~TabUndoScope();

private:
    const UndoStep step;
    Stack<std::unique_ptr<TabRestoreObj>> records;
};

} // namespace Tamrix::Utils
