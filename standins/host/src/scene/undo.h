#pragma once

#include <host/hold.h>
#include <host/references.h>

namespace HostStandin {

/// An undo record that exchanges a target's state with the one it keeps, in both directions alike.
template <class Target, class Exchange>
class ExchangeRecord : public RestoreObj {
public:
    ExchangeRecord(Target& target, Exchange exchange) : lock(&target), exchange(std::move(exchange)) {}

    void Restore(int /*isUndo*/) override { Redo(); }
    void Redo() override {
        if (ReferenceTarget* target = lock.get()) {
            exchange(static_cast<Target&>(*target));
        }
    }

private:
    TargetLock lock;
    Exchange exchange;
};

/// Gives the target a new state, undoably. `exchange(target, state)` swaps the two states and tells the dependents.
template <class Target, class State, class Exchange>
void changeUndoably(Target& target, State state, Exchange exchange) {
    if (!theHold.Holding()) {
        exchange(target, state);
        return;
    }
    // The record goes first, so that what dependents do in response is undone before it.
    const auto shared = std::make_shared<State>(std::move(state));
    theHold.Put(new ExchangeRecord(target, [shared, exchange](Target& held) { exchange(held, *shared); }));
    exchange(target, *shared);
}

} // namespace HostStandin
