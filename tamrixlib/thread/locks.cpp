#include "tamrixlib/thread/locks.h"

#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>

namespace Tamrix {

struct SimpleLock::State : Object {
    std::mutex mutex;
};

SimpleLock::SimpleLock() : state(new State) {}
SimpleLock::SimpleLock(SimpleLock&&) noexcept = default;
SimpleLock& SimpleLock::operator=(SimpleLock&&) noexcept = default;
SimpleLock::~SimpleLock() = default;

void SimpleLock::lock() {
    state->mutex.lock();
}

void SimpleLock::unlock() {
    state->mutex.unlock();
}

bool SimpleLock::tryLock() {
    return state->mutex.try_lock();
}

struct RecursiveLock::State : Object {
    std::recursive_mutex mutex;
};

RecursiveLock::RecursiveLock() : state(new State) {}
RecursiveLock::RecursiveLock(RecursiveLock&&) noexcept = default;
RecursiveLock& RecursiveLock::operator=(RecursiveLock&&) noexcept = default;
RecursiveLock::~RecursiveLock() = default;

void RecursiveLock::lock() {
    state->mutex.lock();
}

void RecursiveLock::unlock() {
    state->mutex.unlock();
}

struct ReaderWriterLock::State : Object {
    static constexpr std::uint32_t MOST_READERS = std::numeric_limits<std::uint32_t>::max();

    std::mutex mutex;
    /// Where the writer that has entered waits for the readers to leave.
    std::condition_variable writerGate;
    /// Where everybody else waits.
    std::condition_variable entryGate;
    std::uint32_t readers = 0;
    bool writerEntered = false;
};

ReaderWriterLock::ReaderWriterLock() : state(new State) {}
ReaderWriterLock::ReaderWriterLock(ReaderWriterLock&&) noexcept = default;
ReaderWriterLock& ReaderWriterLock::operator=(ReaderWriterLock&&) noexcept = default;
ReaderWriterLock::~ReaderWriterLock() = default;

void ReaderWriterLock::lockRead() {
    std::unique_lock lock(state->mutex);
    state->entryGate.wait(lock, [this] { return !state->writerEntered && state->readers < State::MOST_READERS; });
    ++state->readers;
}

void ReaderWriterLock::unlockRead() {
    std::unique_lock lock(state->mutex);
    const std::uint32_t readers = --state->readers;
    const bool writerEntered = state->writerEntered;
    lock.unlock();

    if (writerEntered && readers == 0) {
        state->writerGate.notify_one();
    } else if (!writerEntered && readers == State::MOST_READERS - 1) {
        state->entryGate.notify_all();
    }
}

void ReaderWriterLock::lockWrite() {
    std::unique_lock lock(state->mutex);
    state->entryGate.wait(lock, [this] { return !state->writerEntered; });
    state->writerEntered = true;
    state->writerGate.wait(lock, [this] { return state->readers == 0; });
}

void ReaderWriterLock::unlockWrite() {
    std::unique_lock lock(state->mutex);
    state->writerEntered = false;
    lock.unlock();
    state->entryGate.notify_all();
}

} // namespace Tamrix
