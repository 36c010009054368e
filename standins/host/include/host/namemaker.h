#pragma once

#include <host/types.h>

/// Remembers names, and makes new ones that differ from them. Case is ignored. See Interface::NewNameMaker.
class HOST_API NameMaker {
public:
    virtual ~NameMaker() = default;

    virtual void AddName(const MSTR& name) = 0;
    virtual BOOL NameExists(const MSTR& name) = 0;
    /// Replaces the number at the end by the first one that is free, "Box" by "Box001", and remembers the result.
    virtual void MakeUniqueName(MSTR& name) = 0;
};
