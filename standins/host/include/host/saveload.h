#pragma once

// What an object saves itself to and loads itself from. A chunk holds bytes, further chunks, or both in turn.

#include <host/types.h>

#include <type_traits>

class ILoad;
class ReferenceTarget;

class HOST_API ISave {
public:
    virtual ~ISave() = default;

    virtual void BeginChunk(USHORT id) = 0;
    virtual void EndChunk() = 0;
    /// IO_ERROR outside a chunk.
    virtual IOResult Write(const void* bytes, ULONG size, ULONG* written = nullptr) = 0;

    /// A number by which ILoad::GetAddr finds `target` again, -1 for null. The target is saved too.
    virtual int GetRefID(ReferenceTarget* target) = 0;

    /// Texts and arrays carry their length, so that a chunk can hold several values.
    IOResult WriteWString(const MCHAR* text);

    template <class T>
    requires std::is_trivially_copyable_v<T> IOResult WriteValue(const T& value) { return Write(&value, sizeof(T)); }
    IOResult WriteValue(const MSTR& text) { return WriteWString(text); }
    template <class T>
    IOResult WriteValue(const std::vector<T>& values) {
        IOResult result = WriteValue(static_cast<ULONG>(values.size()));
        for (auto value = values.begin(); value != values.end() && result == IO_OK; ++value) {
            result = WriteValue(*value);
        }
        return result;
    }

    template <class... T>
    IOResult WriteValues(const T&... values) {
        return ((WriteValue(values) == IO_OK) && ...) ? IO_OK : IO_ERROR;
    }

    /// A whole chunk with the given values in it.
    template <class... T>
    IOResult WriteChunk(const USHORT id, const T&... values) {
        BeginChunk(id);
        const IOResult result = WriteValues(values...);
        EndChunk();
        return result;
    }
};

/// Work that has to wait until the whole scene is there. A callback made with new deletes itself in proc.
class HOST_API PostLoadCallback {
public:
    virtual ~PostLoadCallback() = default;

    virtual void proc(ILoad* load) = 0;
    /// Lower numbers run first; equal ones in the order of registration.
    virtual int Priority() { return 5; }
};

class HOST_API ILoad {
public:
    virtual ~ILoad() = default;

    /// Enters the next chunk of this level; IO_END when there is none.
    virtual IOResult OpenChunk() = 0;
    /// Leaves the chunk, skipping what has not been read.
    virtual IOResult CloseChunk() = 0;
    virtual USHORT CurChunkID() = 0;
    virtual ULONGLONG CurChunkLength() = 0;
    virtual ULONGLONG CurChunkLengthRemaining() = 0;
    /// IO_ERROR, with nothing read, when the chunk has fewer bytes left.
    virtual IOResult Read(void* bytes, ULONG size, ULONG* read = nullptr) = 0;

    /// The object that ISave::GetRefID numbered. It exists, but may not have been loaded yet.
    virtual ReferenceTarget* GetAddr(int refId) = 0;
    virtual void RegisterPostLoadCallback(PostLoadCallback* callback) = 0;

    template <class T>
    requires std::is_trivially_copyable_v<T> IOResult ReadValue(T& value) { return Read(&value, sizeof(T)); }
    IOResult ReadValue(MSTR& text);
    template <class T>
    IOResult ReadValue(std::vector<T>& values) {
        ULONG count = 0;
        if (ReadValue(count) != IO_OK || count > CurChunkLengthRemaining()) {
            return IO_ERROR;
        }
        values.resize(count);
        return std::ranges::all_of(values, [this](T& value) { return ReadValue(value) == IO_OK; }) ? IO_OK : IO_ERROR;
    }

    /// The counterpart of ISave::WriteValues and WriteChunk, inside the open chunk.
    template <class... T>
    IOResult ReadValues(T&... values) {
        return ((ReadValue(values) == IO_OK) && ...) ? IO_OK : IO_ERROR;
    }

    /// Calls `read(id)` inside each chunk of this level, until it answers something else than IO_OK.
    template <class Reader>
    IOResult ReadChunks(Reader&& read) {
        IOResult result = IO_OK;
        while ((result = OpenChunk()) == IO_OK) {
            result = read(CurChunkID());
            CloseChunk();
            if (result != IO_OK) {
                return result;
            }
        }
        return result == IO_END ? IO_OK : result;
    }
};
