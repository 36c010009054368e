#pragma once

// Rollouts for the host's own classes, which declare no controls.

#include <host/types.h>

class IMtlParams;
class ParamDlg;
class ReferenceMaker;
class ReferenceTarget;

namespace HostStandin {

/// Ended by ClassDesc2::EndEditParams.
void beginPlainEdit(ReferenceMaker& owner);
HOST_API ParamDlg* createPlainDialog(IMtlParams& editor, ReferenceTarget& owner);

/// Closes what objects have left in the command panel, and forgets which rollouts the user has opened and closed.
void forgetRollouts();

} // namespace HostStandin
