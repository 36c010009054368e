#include "standins/host/src/scene/scene.h"

#include <host/interface.h>
#include <host/namemaker.h>

#include <cstdio>

namespace {

class Names final : public NameMaker {
public:
    void AddName(const MSTR& name) override { taken.insert(folded(name)); }
    BOOL NameExists(const MSTR& name) override { return taken.contains(folded(name)); }

    void MakeUniqueName(MSTR& name) override {
        const MSTR stem = name.str().substr(0, name.str().find_last_not_of(u"0123456789") + 1);
        int number = 0;
        do {
            char digits[16];
            std::snprintf(digits, sizeof(digits), "%03d", ++number);
            name = stem + MSTR::FromUTF8(digits);
        } while (NameExists(name));
        AddName(name);
    }

private:
    static std::u16string folded(const MSTR& name) {
        std::u16string text = name.str();
        std::ranges::transform(text, text.begin(), [](const char16_t c) {
            return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        });
        return text;
    }

    std::set<std::u16string> taken;
};

} // namespace

NameMaker* Interface::NewNameMaker(const BOOL initFromScene) {
    auto* names = new Names;
    if (initFromScene) {
        for (const INode* node : HostStandin::subtreeOf(*GetRootNode())) {
            names->AddName(node->GetName());
        }
    }
    return names;
}
