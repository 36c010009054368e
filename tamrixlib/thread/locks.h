#pragma once

// Locks are one pointer wide, whatever the platform's mutex is. A moved-from lock may only be destroyed or assigned to.

#include "tamrixlib/containers/autoptr.h"

namespace Tamrix {

/// Holds a lock for the rest of a scope: `const SimpleLock::Guard guard(lock);`
template <typename TLock, void (TLock::*ACQUIRE)(), void (TLock::*RELEASE)()>
class LockGuard {
public:
    [[nodiscard]] explicit LockGuard(TLock& lock) : held(&lock) { (lock.*ACQUIRE)(); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;
    ~LockGuard() { release(); }

    /// Unlocks before the scope ends.
    void release() {
        if (held) {
            (std::exchange(held, nullptr)->*RELEASE)();
        }
    }

private:
    TLock* held;
};

/// A mutex that its owner must not lock again.
class TAMRIXLIB_API SimpleLock : public Noncopyable {
public:
    SimpleLock();
    SimpleLock(SimpleLock&&) noexcept;
    SimpleLock& operator=(SimpleLock&&) noexcept;
    ~SimpleLock();

    void lock();
    void unlock();

    /// Takes the lock if that needs no waiting.
    [[nodiscard]] bool tryLock();

    using Guard = LockGuard<SimpleLock, &SimpleLock::lock, &SimpleLock::unlock>;

private:
    struct State;
    AutoPtr<State> state;
};

/// A mutex that its owner may lock again. Each lock needs its unlock.
class TAMRIXLIB_API RecursiveLock : public Noncopyable {
public:
    RecursiveLock();
    RecursiveLock(RecursiveLock&&) noexcept;
    RecursiveLock& operator=(RecursiveLock&&) noexcept;
    ~RecursiveLock();

    void lock();
    void unlock();

    using Guard = LockGuard<RecursiveLock, &RecursiveLock::lock, &RecursiveLock::unlock>;

private:
    struct State;
    AutoPtr<State> state;
};

/// Admits many readers or one writer. A waiting writer goes before the readers that arrive after it, so a reader must
/// not lock twice.
class TAMRIXLIB_API ReaderWriterLock : public Noncopyable {
public:
    ReaderWriterLock();
    ReaderWriterLock(ReaderWriterLock&&) noexcept;
    ReaderWriterLock& operator=(ReaderWriterLock&&) noexcept;
    ~ReaderWriterLock();

    void lockRead();
    void unlockRead();
    void lockWrite();
    void unlockWrite();

    using ReadGuard = LockGuard<ReaderWriterLock, &ReaderWriterLock::lockRead, &ReaderWriterLock::unlockRead>;
    using WriteGuard = LockGuard<ReaderWriterLock, &ReaderWriterLock::lockWrite, &ReaderWriterLock::unlockWrite>;

private:
    struct State;
    AutoPtr<State> state;
};

} // namespace Tamrix
