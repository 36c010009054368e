#pragma once

#include "tests/host/rollouts/plugin/lantern.h"
#include "tests/support/common/folders.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/host/scenetest.h"

#include <host/lifecycle.h>
#include <host/material.h>
#include <host/object.h>
#include <host/paramblock.h>

namespace Testing {

/// A scene with one lantern, from the plug-in that is really loaded.
class LanternTest : public HostTest {
protected:
    LanternTest() {
        if (!ClassDirectory::GetInstance().FindClass(u"Lantern")) {
            HostStandin::loadPlugin(MSTR::FromUTF8(binFolder()) + u"/LanternPlugin.so");
        }
        lantern = createNode(u"Lantern");
        block = blockOf(*lantern);
    }

    static IParamBlock2* blockOf(const INode& node) { return node.GetObjectRef()->FindBaseObject()->GetParamBlock(0); }

    /// Kept in the material editor's first slot.
    Texmap* newChecker() const {
        auto* map = static_cast<Texmap*>(ClassDirectory::GetInstance().FindClass(u"Checker")->Create());
        map->SetName(u"Squares");
        ip->PutMtlToMtlEditor(map, 0);
        return map;
    }

    INode* lantern;
    IParamBlock2* block;
};

} // namespace Testing
