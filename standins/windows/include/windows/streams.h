#pragma once

// Byte streams of the component object model, on movable memory blocks.

#include <windows/api.h>
#include <windows/types.h>

/// Counts its references; the last Release destroys it.
struct WINDOWS_API IStream {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    /// Reads up to `size` bytes from the current position, fewer at the end; `read` may be null.
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;

protected:
    virtual ~IStream() = default;
};

using LPSTREAM = IStream*;

/// A stream over the whole of a block from GlobalAlloc, with one reference. With `deleteOnRelease` the stream frees
/// the block when it ends; otherwise the block stays its caller's, and must outlive the stream.
WINDOWS_API HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream);
