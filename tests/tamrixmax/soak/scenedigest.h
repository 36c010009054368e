#pragma once

#include <map>
#include <string>

namespace Tamrix {
class IScene;
}

namespace Testing {

/// What an engine's scene shows, as a line of text for each node, the camera, the sun and the environment. It leaves
/// out what no picture depends on: the order of things, and which instances share their geometry.
using SceneDigest = std::map<std::string, std::string>;

/// The engine must not be rendering. Maps are told apart by their names and, if they are Checkers, their first colour.
SceneDigest digestOf(Tamrix::IScene& scene);

/// Two lines for each entry that differs. Empty when none does.
std::string describeDifferences(SceneDigest actual, SceneDigest expected);

} // namespace Testing
