#pragma once

namespace Tamrix {

/// Makes a new sky the scene's background, in the host's environment or the renderer's, whichever is in use. False
/// when the user would rather keep the map that is there.
bool addSkyEnvironment();

} // namespace Tamrix
