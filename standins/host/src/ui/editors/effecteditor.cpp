#include "standins/host/src/core/lasting.h"
#include "standins/host/src/ui/editors/editorwindow.h"

#include <host/atmosphere.h>
#include <host/interface.h>
#include <host/paramdialogs.h>

namespace HostStandin {

namespace {

class EffectEditor final : public EditorWindow, public IRendParams {
public:
    EffectEditor() : EditorWindow(u"Effects and Render Elements", 340) {}

    TimeValue GetTime() override { return GetCOREInterface()->GetTime(); }
    IRollupWindow* GetIRollup() override { return rollupWindow(); }

private:
    void beginEdit(ReferenceTarget& thing) override {
        setHeading(thing.ClassName());
        dialog = dynamic_cast<SpecialFX&>(thing).CreateParamDialog(this);
    }

    void endEdit(ReferenceTarget&) override {
        if (SFXParamDlg* ended = std::exchange(dialog, nullptr)) {
            ended->DeleteThis();
        }
    }

    SFXParamDlg* dialog = nullptr;
};

} // namespace

EditorWindow& effectEditor() {
    return lasting<EffectEditor>();
}

} // namespace HostStandin
