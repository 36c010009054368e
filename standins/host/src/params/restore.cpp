#include "standins/host/src/params/restore.h"

#include <host/interface.h>

namespace HostStandin {

namespace {

using Storage = IParamBlock2::Storage;

/// A record whose undo and redo are the same exchange. It does nothing once its block is gone, and minds that changes
/// which were never recorded may have shortened a table.
class BlockRestore : public RestoreObj {
public:
    explicit BlockRestore(IParamBlock2& block) : handle(Animatable::GetHandleByAnim(&block)) {}

    void Restore(int) final { Redo(); }
    void Redo() final {
        if (IParamBlock2* changed = block()) {
            exchange(changed->storage());
        }
    }
    void StepReplayed() final {
        if (IParamBlock2* changed = block()) {
            announce(*changed);
        }
    }
    MSTR Description() final { return u"Parameter Change"; }

private:
    virtual void exchange(Storage& storage) = 0;
    virtual void announce(IParamBlock2& changed) = 0;

    IParamBlock2* block() const { return static_cast<IParamBlock2*>(Animatable::GetAnimByHandle(handle)); }

    const AnimHandle handle;
};

class ValueRestore final : public BlockRestore {
public:
    ValueRestore(IParamBlock2& block, const ParamEntry entry)
        : BlockRestore(block), entry(entry), other(block.storage().value(entry)) {}

private:
    void exchange(Storage& storage) override {
        if (entry.index < storage.count(entry.param)) {
            std::swap(storage.value(entry), other);
        }
    }

    void announce(IParamBlock2& changed) override { announceReplayed(changed, entry); }

    const ParamEntry entry;
    PB2Value other;
};

class EntriesRestore final : public BlockRestore {
public:
    EntriesRestore(IParamBlock2& block, const int param, const int at, const int count,
                   std::optional<ParamEntries> outside)
        : BlockRestore(block), param(param), at(at), count(count), outside(std::move(outside)) {}

private:
    void exchange(Storage& storage) override {
        const int start = std::min(at, storage.count(param));
        if (outside) {
            storage.putIn(param, start, *std::exchange(outside, std::nullopt));
            return;
        }
        const int present = std::min(count, storage.count(param) - start);
        for (int index = start; index < start + present; ++index) {
            storage.reference({param, index}, nullptr);
        }
        outside = storage.takeOut(param, start, present);
    }

    void announce(IParamBlock2& changed) override {
        {
            const Storage::AccessorReplay replay;
            changed.storage().callTabChanged(param, outside ? PBAccessor::tab_delete : PBAccessor::tab_insert, at,
                                             count);
        }
        changed.storage().announce({param, at});
    }

    const int param;
    const int at;
    const int count;
    /// The entries, while they are not in the table.
    std::optional<ParamEntries> outside;
};

} // namespace

RestoreObj* newValueRestore(IParamBlock2& block, const ParamEntry entry) {
    return new ValueRestore(block, entry);
}

RestoreObj* newInsertRestore(IParamBlock2& block, const int param, const int at, const int count) {
    return new EntriesRestore(block, param, at, count, std::nullopt);
}

RestoreObj* newEraseRestore(IParamBlock2& block, const int param, const int at, ParamEntries erased) {
    const int count = static_cast<int>(erased.values.size());
    return new EntriesRestore(block, param, at, count, std::move(erased));
}

void announceReplayed(IParamBlock2& block, const ParamEntry entry) {
    {
        const Storage::AccessorReplay replay;
        block.storage().callSet(entry, GetCOREInterface()->GetTime());
    }
    block.storage().announce(entry);
}

} // namespace HostStandin
