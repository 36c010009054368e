#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/thread/locks.h"
#include "tamrixlib/utility/optional.h"

class wxSocketBase;

namespace Tamrix::Detail {

/// A socket of wxWidgets with the locks that let one thread close it while another uses it.
class SocketConnection : public Object {
public:
    explicit SocketConnection(wxSocketBase* owned = nullptr) : socket(owned) {}
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;
    ~SocketConnection() { close(); }

    bool isOk() const;
    void close();
    void exchange(SocketConnection& other);

    /// Gives the socket up without destroying it.
    void release() { socket = nullptr; }

    /// Held for the whole of an operation. The functions below need it.
    SimpleLock operationLock;

    /// Null when there is none.
    wxSocketBase* get() const { return socket; }

    /// How long one read or write may wait.
    void setWait(std::int64_t seconds);

    // These return how many bytes were moved.
    int read(void* buffer, int size);
    int write(const void* data, int size);

    /// A zero-terminated UTF-8 text. Nothing when a byte fails to come; those before it are lost.
    Optional<String> readText();

private:
    void noteBreak();

    /// Guards the members below against isOk. Never held while waiting.
    mutable SimpleLock stateLock;
    wxSocketBase* socket;
    bool closed = false;
};

/// Lets a socket with wxSOCKET_BLOCK, the only kind that any thread may use, keep its wait time. Null passes through.
wxSocketBase* boundWaiting(wxSocketBase* socket);

/// The text in UTF-8, with its zero byte.
std::string toTerminatedUtf8(const String& text);

} // namespace Tamrix::Detail
