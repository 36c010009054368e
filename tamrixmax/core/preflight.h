#pragma once

namespace Tamrix {

namespace Abstract {
class Settings;
}

/// Warns of what in the host's set-up or in the settings would spoil a final render.
void checkRenderSetup(const Abstract::Settings& settings);

} // namespace Tamrix
