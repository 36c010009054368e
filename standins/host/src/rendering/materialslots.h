#pragma once

namespace HostStandin {

/// The material editor's sample slots, which are saved with the scene.
inline constexpr int MATERIAL_SLOT_COUNT = 24;

} // namespace HostStandin
