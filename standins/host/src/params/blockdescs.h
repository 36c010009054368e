#pragma once

#include <host/paramdesc.h>

namespace HostStandin {

/// What a file says about a block, so that its description can be found again.
struct BlockIdentity {
    /// Of the owning class; 0 for a description without one, which is then known by its name.
    SClass_ID superClassId = 0;
    Class_ID classId;
    BlockID id = 0;
    MSTR name;
};

BlockIdentity identityOf(const ParamBlockDesc2& desc);
/// Null when there is none.
ParamBlockDesc2* findBlockDesc(const BlockIdentity& identity);

} // namespace HostStandin
