#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Testing {

/// Feeds a parser a valid sample and then the same few hundred cut and corrupted copies of it on every run.
///
/// The sample must parse. Each copy must give a result, or throw an exception whose text begins with one of
/// `statedErrors`; none may make the process grow by a gigabyte. Crashes are left to the sanitizers, and hangs to the
/// suite's time limit. `parse` should use all that it gets back.
void expectSurvivesCorruption(const std::string& sample, const std::function<void(const std::string&)>& parse,
                              const std::vector<std::string>& statedErrors = {});

} // namespace Testing
