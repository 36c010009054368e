#include "standins/host/src/core/holdstate.h"
#include "standins/host/src/core/lasting.h"

#include <host/animation.h>
#include <host/hold.h>
#include <host/interface.h>

#include <deque>
#include <ranges>

Hold theHold;

namespace HostStandin {
// As declared: without the model here too, the hold's own calls would ask the dynamic linker for it each time.
[[gnu::tls_model("initial-exec")]] constinit thread_local HoldState holdState;
} // namespace HostStandin

using HostStandin::holdState;

namespace {

constexpr std::size_t UNDO_LEVELS = 100;

using Records = std::vector<std::unique_ptr<RestoreObj>>;

struct Entry {
    MSTR name;
    Records records;
};

struct History {
    std::deque<Entry> undoable;
    std::deque<Entry> redoable;
};

struct Recorder {
    Records records;
    /// For each open step, the number of records before it.
    std::vector<std::size_t> stepStarts;
};

// Made only on threads that begin a step. The hold's state is trivial, so that objects may still be deleted while the
// process exits.
[[gnu::tls_model("initial-exec")]] thread_local Recorder recorder;

History& history() {
    return HostStandin::lasting<History>();
}

class Replay {
public:
    Replay() { ++holdState.replays; }
    Replay(const Replay&) = delete;
    ~Replay() { --holdState.replays; }

private:
    AnimateSuspend noKeys;
};

void finishReplay(const Records& records) {
    for (const auto& record : records) {
        record->StepReplayed();
    }
    GetCOREInterface()->RedrawViews(GetCOREInterface()->GetTime());
}

void restore(const Records& records, const bool isUndo) {
    const Replay replay;
    for (const auto& record : std::views::reverse(records)) {
        record->Restore(isUndo);
    }
    finishReplay(records);
}

void redo(const Records& records) {
    const Replay replay;
    for (const auto& record : records) {
        record->Redo();
    }
    finishReplay(records);
}

void endHold(const Records& records) {
    for (const auto& record : records) {
        record->EndHold();
    }
}

/// Closes the innermost step and answers where its records start.
std::size_t closeStep() {
    const std::size_t start = recorder.stepStarts.back();
    recorder.stepStarts.pop_back();
    --holdState.openSteps;
    return start;
}

Entry takeLast(std::deque<Entry>& entries) {
    Entry entry = std::move(entries.back());
    entries.pop_back();
    return entry;
}

} // namespace

void Hold::Begin() {
    recorder.stepStarts.push_back(recorder.records.size());
    ++holdState.openSteps;
}

void Hold::Put(RestoreObj* record) {
    std::unique_ptr<RestoreObj> owned(record);
    if (holdState.openSteps > 0 && holdState.replays == 0) {
        recorder.records.push_back(std::move(owned));
    }
}

void Hold::Accept(const MCHAR* name) {
    if (holdState.openSteps == 0) {
        return;
    }
    closeStep();
    if (holdState.openSteps > 0 || recorder.records.empty()) {
        return;
    }
    Entry entry{name, std::exchange(recorder.records, {})};
    endHold(entry.records);

    // Dropping records deletes objects, whose code may use the hold: the lists are in order before that.
    std::deque<Entry> dropped = std::exchange(history().redoable, {});
    history().undoable.push_back(std::move(entry));
    if (history().undoable.size() > UNDO_LEVELS) {
        dropped.push_back(std::move(history().undoable.front()));
        history().undoable.pop_front();
    }
}

void Hold::Cancel() {
    if (holdState.openSteps == 0) {
        return;
    }
    const auto start = recorder.records.begin() + static_cast<std::ptrdiff_t>(closeStep());
    const Records cancelled(std::make_move_iterator(start), std::make_move_iterator(recorder.records.end()));
    recorder.records.erase(start, recorder.records.end());
    if (!cancelled.empty()) {
        restore(cancelled, false);
        endHold(cancelled);
    }
}

BOOL Hold::Holding() const {
    return holdState.holding();
}

void Hold::Suspend() {
    ++holdState.suspensions;
}

void Hold::Resume() {
    holdState.suspensions = std::max(holdState.suspensions - 1, 0);
}

BOOL Hold::IsSuspended() const {
    return holdState.suspensions > 0;
}

BOOL Hold::RestoreOrRedoing() const {
    return holdState.replays > 0;
}

bool Hold::Undo() {
    if (holdState.openSteps > 0 || holdState.replays > 0 || history().undoable.empty()) {
        return false;
    }
    Entry entry = takeLast(history().undoable);
    restore(entry.records, true);
    history().redoable.push_back(std::move(entry));
    return true;
}

bool Hold::Redo() {
    if (holdState.openSteps > 0 || holdState.replays > 0 || history().redoable.empty()) {
        return false;
    }
    Entry entry = takeLast(history().redoable);
    redo(entry.records);
    history().undoable.push_back(std::move(entry));
    return true;
}

std::vector<MSTR> Hold::UndoNames() const {
    std::vector<MSTR> names;
    for (const Entry& entry : history().undoable) {
        names.push_back(entry.name);
    }
    return names;
}

void Hold::Flush() {
    const HoldSuspend unrecorded;
    const History dropped = std::exchange(history(), {});
    if (holdState.openSteps > 0) {
        std::ranges::fill(recorder.stepStarts, 0);
        endHold(std::exchange(recorder.records, {}));
    }
}

SuspendAll::SuspendAll(const BOOL hold, BOOL /*macroRecorder*/, const BOOL animate)
    : holdSuspended(hold), animateSuspended(animate) {
    if (holdSuspended) {
        theHold.Suspend();
    }
    if (animateSuspended) {
        SuspendAnimate();
    }
}

SuspendAll::~SuspendAll() {
    if (animateSuspended) {
        ResumeAnimate();
    }
    if (holdSuspended) {
        theHold.Resume();
    }
}
