#pragma once

// Scripts for programs and tests. The language is described in docs/scripts.md.

#include <host/lifecycle.h>

#include <atomic>
#include <functional>
#include <memory>

namespace HostStandin {

namespace Script {
class Evaluator;
}

/// Scripts that share their variables. It must end before the host shuts down, since variables keep objects alive.
/// Failures are thrown as HostError, with the text "file:line: what".
class HOST_API ScriptSession {
public:
    /// Once `interruption` is set, a running script ends at its next step.
    explicit ScriptSession(const std::atomic<bool>* interruption = nullptr);
    ~ScriptSession();

    /// Answers the last value as a script would print it.
    std::string run(std::string_view utf8);
    /// Relative file names in the script are taken from its folder. Errors call it `shownName`, if one is given.
    void runFile(const MSTR& path, const MSTR& shownName = {});

private:
    const std::unique_ptr<Script::Evaluator> evaluator;
};

/// The class for which a script last called startObjectCreation in this scene, or null. MouseCreation goes on from
/// there.
HOST_API ClassDesc* classBeingCreated();

/// A menu command, which scripts find and run through `actionMan` for as long as it lives.
class HOST_API Action {
public:
    Action(MSTR menuText, std::function<bool()> isEnabled, std::function<bool()> execute);
    Action(const Action&) = delete;
    ~Action();

    const int id;
    const MSTR menuText;
    const std::function<bool()> isEnabled;
    /// Answers whether it was carried out.
    const std::function<bool()> execute;
};

} // namespace HostStandin
