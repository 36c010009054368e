#pragma once

// The windows in which the user edits things, and the user's hand where a message cannot stand for it.

#include <host/color.h>
#include <host/types.h>

class Bitmap;
class INode;
class IRollupWindow;
class ReferenceTarget;

namespace HostStandin {

/// The host's windows that show rollouts.
enum class Editor { COMMAND_PANEL, MATERIAL_EDITOR, EFFECT_EDITOR };

/// Shows the rollouts of an object, a modifier, a material, a map or an effect in the editor for its kind, in place of
/// what that showed. The editor keeps it alive, as a TargetLock does. Throws HostError when there is no display.
HOST_API Editor edit(ReferenceTarget& thing);
/// Also happens when the edited thing is deleted or the scene is cleared.
HOST_API void closeEditor(Editor editor);

/// These three answer null while the editor is closed.
HOST_API HWND windowOf(Editor editor);
HOST_API IRollupWindow* rollupOf(Editor editor);
HOST_API ReferenceTarget* editedIn(Editor editor);

/// The material editor's sample of the material that it shows, rendered by the current renderer as a preview and
/// again after each change of it. Null while it shows a map or nothing, or when the renderer could not render it.
HOST_API const Bitmap* materialEditorSample();
/// How many samples the material editor has rendered.
HOST_API int materialEditorSampleCount();

/// Drags the material or map of one button onto another. False when there is none, or it is refused.
HOST_API bool dragAndDrop(HWND source, HWND target);
/// The same for one that is dragged from elsewhere.
HOST_API bool dropOn(HWND target, ReferenceTarget& thing);
/// One edit of a swatch's colour, as its picker reports it.
HOST_API void chooseColor(HWND swatch, const AColor& color);
/// Gives the current pick mode a node, as if it had been hit. False when there is no mode or its filter refuses.
HOST_API bool pickByName(INode& node);

/// The controls of the dialog in which nodes, materials and maps are chosen from a list.
inline constexpr int IDC_CHOICE_LIST = 100;
inline constexpr int IDC_CHOICE_EXCLUDE = 101;
inline constexpr int IDC_CHOICE_INCLUDE = 102;

} // namespace HostStandin
