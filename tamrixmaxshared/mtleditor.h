#pragma once

namespace Tamrix::Utils {

/// Has the material editor render the previews of its materials again.
void refreshMtlEditorSlots();

} // namespace Tamrix::Utils
