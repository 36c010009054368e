#include "standins/host/src/core/lettercase.h"
#include "standins/host/src/scene/numberedname.h"
#include "standins/host/src/scene/scene.h"

#include <host/interface.h>
#include <host/namemaker.h>

#include <unordered_map>
#include <unordered_set>

using namespace HostStandin;

namespace {

class Names final : public NameMaker {
public:
    void AddName(const MSTR& name) override { taken.insert(lowerCase(name.str())); }
    BOOL NameExists(const MSTR& name) override { return taken.contains(lowerCase(name.str())); }

    void MakeUniqueName(MSTR& name) override {
        const std::u16string stem = stemOf(name);
        // Names are never given back, so every number up to the last one given for the stem is taken.
        int& number = lastNumbers[lowerCase(stem)];
        do {
            name = numberedName(stem, ++number);
        } while (NameExists(name));
        AddName(name);
    }

private:
    std::unordered_set<std::u16string> taken;
    std::unordered_map<std::u16string, int> lastNumbers;
};

} // namespace

NameMaker* Interface::NewNameMaker(const BOOL initFromScene) {
    auto* names = new Names;
    if (initFromScene) {
        for (const INode* node : subtreeOf(*GetRootNode())) {
            names->AddName(node->GetName());
        }
    }
    return names;
}
