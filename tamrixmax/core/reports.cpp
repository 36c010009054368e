#include "tamrixmax/core/reports.h"

#include "tamrixmax/core/environment.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/selection.h"

#include <engine/library.h>
#include <host/interface.h>
#include <host/node.h>

namespace Tamrix {
namespace {

void report(const LogLevel level, const int code, const String& text, const Optional<LabelledAction>& action) {
    MaxEnvironment::get().getLogger().logReport(level, code, text);
    if (!GetCOREInterface()->GetQuietMode()) {
        Library::getErrorWindow().add({level, code, text, action});
    }
}

/// The button may be pressed long after the node has been deleted, so it goes by the handle.
LabelledAction selectionOf(const INode& node, const String& label) {
    return {label, [handle = node.GetHandle()] {
                if (INode* found = GetCOREInterface()->GetINodeByHandle(handle)) {
                    Utils::selectNode(found);
                }
                return false;
            }};
}

void reportAbout(INode* node, const LogLevel level, const int code, const String& text,
                 const String& actionLabel) noexcept {
    try {
        if (!node) {
            report(level, code, text, {});
        } else if (const String scene = Utils::getXRefSceneName(node); scene.isEmpty()) {
            report(level, code, text, selectionOf(*node, actionLabel));
        } else {
            report(level, code, text + u"\nThe node '" + node->GetName() + u"' is part of XRef scene '" + scene + u"'.",
                   {});
        }
    } catch (const std::exception&) {
        // Only a lack of memory gets here, and then there is none for another message either.
    }
}

} // namespace

void reportWarning(const int code, const String& text, const Optional<LabelledAction>& action) {
    report(LogLevel::WARNING, code, text, action);
}

void reportError(const int code, const String& text, const Optional<LabelledAction>& action) {
    report(LogLevel::ERROR, code, text, action);
}

void reportNodeWarning(INode* node, const int code, const String& text, const String& actionLabel) noexcept {
    reportAbout(node, LogLevel::WARNING, code, text, actionLabel);
}

void reportNodeError(INode* node, const int code, const String& text, const String& actionLabel) noexcept {
    reportAbout(node, LogLevel::ERROR, code, text, actionLabel);
}

} // namespace Tamrix
