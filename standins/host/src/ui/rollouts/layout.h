#pragma once

// From a block's table and a class's template to the template of a whole rollout.

#include <host/parammap.h>

namespace HostStandin {

/// A parameter with the ids of its controls. One control, such as a spinner or a node list, may be several windows.
struct ParamControls {
    /// A copy, in which every control has its id.
    ParamDef def;
    std::vector<int> labelIds = {};

    int count() const;
    /// How many controls show one entry: those of a point's components, or a radio group's buttons.
    int perEntry() const;
    std::span<const int> idsOf(int index) const;
    /// The id under which the control reports.
    int mainIdOf(int index) const;
};

struct RolloutLayout {
    DialogTemplate content;
    std::vector<ParamControls> params;
};

/// `classTemplate` may be null.
RolloutLayout layOutRollout(std::span<const ParamDef> defs, MapID rollout, const DialogTemplate* classTemplate);

/// For a block that declares no controls: each parameter gets the usual one for its type, in rollout 0.
std::vector<ParamDef> withPlainControls(std::span<const ParamDef> defs);

/// A script name as a caption: "blur_Offset" becomes "Blur Offset".
MSTR readableName(const MSTR& scriptName);

} // namespace HostStandin
