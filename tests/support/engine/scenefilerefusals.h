#pragma once

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/path.h"
#include "tests/support/common/shell.h"

#include <engine/scenefile.h>

#include <functional>
#include <gmock/gmock.h>
#include <span>
#include <string>
#include <utility>

namespace Testing {

/// Writes each text into "bad.scn" in the folder and expects the reader to refuse it with a message that holds its
/// fault and `alsoNamed`; `afterEach` then looks at what the refusal left of the instance.
inline void expectSceneFilesRefused(Tamrix::ICore& core, const std::string& folder,
                                    const std::span<const std::pair<std::string, std::string>> cases,
                                    const std::string& alsoNamed,
                                    const std::function<void(const std::string& fault)>& afterEach) {
    using ::testing::HasSubstr;
    for (const auto& [text, fault] : cases) {
        writeRealFile(folder + "/bad.scn", text);
        try {
            Tamrix::SceneFile::read(core, Tamrix::Io::Path(Tamrix::String::fromUtf8(folder + "/bad.scn")));
            ADD_FAILURE() << "read: " << fault;
        } catch (const Tamrix::Exception& refusal) {
            EXPECT_THAT(refusal.getMessage().toStdString(), HasSubstr(fault));
            EXPECT_THAT(refusal.getMessage().toStdString(), HasSubstr(alsoNamed));
        }
        afterEach(fault);
    }
}

} // namespace Testing
