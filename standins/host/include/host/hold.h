#pragma once

// Undo and redo.

#include <host/types.h>

#include <memory>

/// One undoable change. It is put before the change is made, and remembers the state from before.
class HOST_API RestoreObj {
public:
    virtual ~RestoreObj() = default;

    /// Brings back the former state. With `isUndo` a Redo may follow; without, the step is being cancelled.
    virtual void Restore(int isUndo) = 0;
    virtual void Redo() = 0;
    /// Every record of the step has been restored or redone, so the scene is whole again.
    virtual void StepReplayed() {}
    /// The step that holds this record has been accepted or cancelled.
    virtual void EndHold() {}
    virtual int Size() { return 1; }
    virtual MSTR Description() { return u"---"; }
};

/// The undo stack. Steps nest: only the outermost Accept makes an entry. Changes are recorded only on the thread
/// that began the step, and each thread suspends recording for itself.
class HOST_API Hold {
public:
    void Begin();
    /// Takes ownership. Outside a step the record is deleted at once.
    void Put(RestoreObj* record);
    /// Ends the innermost step. One without records leaves no entry.
    void Accept(const MCHAR* name);
    /// Ends the innermost step and takes its changes back.
    void Cancel();

    /// Whether changes should be recorded now.
    BOOL Holding() const;
    void Suspend();
    void Resume();
    BOOL IsSuspended() const;
    BOOL RestoreOrRedoing() const;

    /// False when there is nothing to undo or redo, or a step is open.
    bool Undo();
    bool Redo();
    /// The names of the entries that can be undone, oldest first.
    std::vector<MSTR> UndoNames() const;
    /// Forgets all entries and the records of open steps.
    void Flush();
};

extern HOST_API Hold theHold;

/// Nothing is recorded for undo while this lives.
class HoldSuspend {
public:
    HoldSuspend() { theHold.Suspend(); }
    HoldSuspend(const HoldSuspend&) = delete;
    ~HoldSuspend() { theHold.Resume(); }
};

/// Suspends undo recording and the making of keys while it lives.
class HOST_API SuspendAll {
public:
    explicit SuspendAll(BOOL hold = TRUE, BOOL macroRecorder = TRUE, BOOL animate = TRUE);
    SuspendAll(const SuspendAll&) = delete;
    ~SuspendAll();

private:
    const bool holdSuspended;
    const bool animateSuspended;
};
