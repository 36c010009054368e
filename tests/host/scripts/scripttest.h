#pragma once

#include "tests/support/common/folders.h"
#include "tests/support/host/hosttest.h"

#include <host/bitmap.h>
#include <host/classdesc.h>
#include <host/scriptsession.h>

#include <gmock/gmock.h>

namespace Testing {

/// A running host with the flat renderer's plug-in, and a folder for files.
class ScriptTest : public HostTest {
protected:
    using Cases = std::initializer_list<std::pair<std::string, std::string>>;

    ScriptTest() {
        if (!ClassDirectory::GetInstance().FindClass(u"FlatRenderer")) {
            HostStandin::loadPlugin(MSTR::FromUTF8(binFolder() + "/FlatRenderer.so"));
        }
    }

    /// The script's last value, or its error.
    std::string outcome(const std::string& script) {
        try {
            return session.run(script);
        } catch (const HostStandin::HostError& error) {
            return error.what();
        }
    }

    /// Runs the scripts one after the other, in one scene.
    void expectOutcomes(const Cases cases) {
        for (const auto& [script, expected] : cases) {
            EXPECT_EQ(outcome(script), expected) << script;
        }
    }

    /// Null when the folder has no such picture.
    OwnedBitmap picture(const std::string& name) const {
        BitmapInfo info(MSTR::FromUTF8(folder + "/" + name));
        return OwnedBitmap(TheManager->Load(&info));
    }

    static Color colorAt(const Bitmap& bitmap, const int x) {
        AColor color;
        bitmap.GetLinearPixels(x, 0, 1, &color);
        return Color(color);
    }

    const std::string folder = newScratchFolder();
    HostStandin::ScriptSession session;
};

} // namespace Testing
