#include "tamrixmaxshared/ui/tabrestorer.h"

#include "tamrixlib/common/exception.h"

#include <host/control.h>
#include <host/interface.h>
#include <host/node.h>

namespace Tamrix::Utils {

bool TabRestoreObj::Entry::operator==(const Entry& other) const {
    return floatValue == other.floatValue && intValue == other.intValue && nodeHandle == other.nodeHandle &&
           keys.get() == other.keys.get();
}

TabRestoreObj::TabRestoreObj(IParamBlock2& block, const ParamID id) : blockLock(&block), id(id), before(read()) {}

void TabRestoreObj::Restore(const int isUndo) {
    if (isUndo) {
        after = read();
    }
    write(before);
}

Stack<TabRestoreObj::Entry> TabRestoreObj::read() const {
    IParamBlock2* block = getBlock();
    if (!block) {
        return {};
    }
    const ParamType2 type = block->GetParameterType(id);
    TAMRIX_CHECK(type == TYPE_FLOAT_TAB || type == TYPE_INT_TAB || type == TYPE_INODE_TAB);
    Stack<Entry> entries;
    for (int index = 0; index < block->Count(id); ++index) {
        const PB2Value& value = block->GetPB2Value(id, index);
        const INode* node = block->GetINode(id, 0, index);
        entries.push({value.f, value.i, node ? node->GetHandle() : 0, TargetLock(block->GetControllerByID(id, index))});
    }
    return entries;
}

void TabRestoreObj::write(const Stack<Entry>& entries) const {
    IParamBlock2* block = getBlock();
    if (!block) {
        return;
    }
    const SuspendAll neitherRecordedNorKeyed;
    block->ZeroCount(id);
    block->SetCount(id, entries.size());
    for (int index = 0; index < entries.size(); ++index) {
        const Entry& entry = entries[index];
        PB2Value value;
        value.f = entry.floatValue;
        value.i = entry.intValue;
        value.r = GetCOREInterface()->GetINodeByHandle(entry.nodeHandle);
        block->SetValue(id, 0, value, index);
        if (auto* keys = static_cast<Control*>(entry.keys.get())) {
            block->SetControllerByID(id, index, keys);
        }
    }
}

TabUndoScope::TabUndoScope(IParamBlock2& block, const ArrayView<const ParamID> ids, String name)
    : step(std::move(name)) {
    for (const ParamID id : ids) {
        records.push(std::make_unique<TabRestoreObj>(block, id));
    }
    theHold.Suspend();
}

TabUndoScope::~TabUndoScope() {
    theHold.Resume();
    for (std::unique_ptr<TabRestoreObj>& record : records) {
        if (theHold.Holding() && record->hasTableChanged()) {
            theHold.Put(record.release());
        }
    }
}

} // namespace Tamrix::Utils
