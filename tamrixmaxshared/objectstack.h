#pragma once

// What lies behind a node: its modifiers, its base object and the file that it comes from.

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"

#include <host/types.h>

class INode;
class Modifier;
class Object;

namespace Tamrix::Utils {

/// The object below all modifiers, with an XRef object replaced by what it evaluates to. Null when there is none.
::Object* getBaseObject(INode* node, TimeValue t);

/// Whether the object below all modifiers is an XRef object, whose base object only evaluating the node finds.
bool hasXRefBase(INode* node);

/// The topmost first, the disabled ones included.
Stack<Modifier*> getModifiers(INode* node);
/// The topmost first, and only those that are enabled for rendering.
Stack<Modifier*> getModifiersOfClass(INode* node, Class_ID classId);
/// Whether a modifier of one of the classes is enabled for rendering.
bool hasModifierOf(INode* node, ArrayView<const Class_ID> classIds);

bool isXRefObject(INode* node);
/// The file of the XRef scene that holds the node; empty for a node of the scene itself.
String getXRefSceneName(INode* node);

} // namespace Tamrix::Utils
