#include "tamrixmaxutils/light/rollouts.h"

#include "tamrixlib/io/standardpaths.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlib/ui/popupmenu.h"
#include "tamrixlib/ui/shell.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixmaxshared/params.h"
#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxshared/undostep.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"
#include "tamrixmaxutils/framework/temperatureswatch.h"
#include "tamrixmaxutils/light/light.h"

#include <host/interface.h>
#include <host/maxscript.h>
#include <host/publishing.h>
#include <windows/dialogs.h>

#include <optional>

namespace Tamrix {
namespace {

using namespace Dlg;
using Param = LightParam;

constexpr int IDD_MAIN = 6331;
constexpr int IDD_FAKES = 5585;
constexpr int IDD_IES = 5586;

// clang-format off
const DialogResource MAIN_DIALOG(IDD_MAIN, {
    row({param(Param::ON), param(Param::TARGETED)}),
    paramRow(Param::INTENSITY),
    paramRow(Param::INTENSITY_UNITS),
    group(u"Color", {
        row({param(Param::COLOR_MODE, LightColorMode::DIRECT), param(Param::COLOR)}),
        row({param(Param::COLOR_MODE, LightColorMode::KELVIN), param(Param::BLACKBODY_TEMP),
             colorSwatch(LightControl::TEMPERATURE_SWATCH)}),
        row({param(Param::COLOR_MODE, LightColorMode::TEXMAP), param(Param::TEXMAP)}),
    }),
    group(u"Shape", {
        paramRow(Param::SHAPE),
        paramRow(Param::WIDTH),
        paramRow(Param::HEIGHT),
        paramRow(Param::SEGMENTS),
        paramRow(Param::DIRECTIONALITY),
        param(Param::TWOSIDED_EMISSION),
    }),
    group(u"Viewport", {
        paramRow(Param::GIZMO_DISPLAY_SIZE),
        param(Param::VIEWPORT_WIREFRAME),
    }),
    custButton(LightControl::LISTER, u"Light Lister"),
});

const DialogResource FAKES_DIALOG(IDD_FAKES, {
    joined({custButton(LightControl::EXCLUDE_LIST, u"Include/Exclude..."), smallButton(LightControl::EXCLUDE_PICK, u"+")}),
    otherParams(),
});

const DialogResource IES_DIALOG(IDD_IES, {
    param(Param::IES_ON),
    custButton(LightControl::IES_FILE, u"None"),
    paragraph(LightControl::IES_INFO, u"[no file loaded]", /*lines*/ 5),
    param(Param::IES_SHARPNESS_FAKE),
});
// clang-format on

const Light& lightOf(const IParamBlock2& block) {
    return static_cast<const Light&>(*block.GetOwner());
}

String getIesFile(const IParamBlock2* const block, const TimeValue t) {
    return Utils::getParamString(block, Param::IES_FILE, t);
}

class LightMainProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const int shape = values.as<int>(Param::SHAPE);
        const int colorMode = values.as<int>(Param::COLOR_MODE);
        return {
            {{Param::SEGMENTS}, shape != LightShape::RECTANGLE},
            {{Param::HEIGHT}, LightShape::hasHeight(shape)},
            {{Param::DIRECTIONALITY, Param::TWOSIDED_EMISSION}, LightShape::isFlat(shape)},
            {{Param::TARGETED}, lightOf(values.block).isInScene()},
            {{Param::COLOR}, colorMode == LightColorMode::DIRECT},
            {{Param::BLACKBODY_TEMP}, colorMode == LightColorMode::KELVIN},
            {{Param::TEXMAP}, colorMode == LightColorMode::TEXMAP},
        };
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        EnablingDlgProc::onPaint(t, block, dialog);
        Utils::showTemperature(dialog, LightControl::TEMPERATURE_SWATCH, block->GetFloat(Param::BLACKBODY_TEMP, t));
    }

    void onCommand(TimeValue, IParamBlock2*, const HWND dialog, const WPARAM command, LPARAM) override {
        if (LOWORD(command) == LightControl::LISTER && !runLister()) {
            Wx::showMessageDialog(dialog, u"Tamrix error", u"Unable to run Tamrix Lister.",
                                  Wx::MessageDialogIcon::Error, Wx::MessageDialogButton::OK);
        }
    }

    static bool runLister() {
        FPValue result;
        return ExecuteMAXScriptScript(u"TamrixRenderer.TamrixFp.showListerDialog(1)", FALSE, &result) &&
               result.type == TYPE_INT && result.i == 0;
    }
};

class LightFakesProc final : public DlgProcBase {
    void onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        exclusions.emplace(dialog, LightControl::EXCLUDE_LIST, LightControl::EXCLUDE_PICK, block, Param::EXCLUDE_LIST,
                           Param::EXCLUDE_INCLUDE_MODE, Utils::PickModeButton::Mode::ALWAYS_PICK);
    }

    void onDestroy(TimeValue, IParamBlock2*, HWND) override { exclusions.reset(); }

    void onCommand(TimeValue, IParamBlock2*, HWND, const WPARAM command, LPARAM) override {
        if (exclusions) {
            exclusions->onCommand(command);
        }
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, HWND) override {
        if (exclusions) {
            exclusions->updateCaption();
        }
        const bool hasProfile = block->GetInt(Param::IES_ON, t) && !getIesFile(block, t).isEmpty();
        Utils::setParamsEnabled(block, {Param::NONDIRECTIONAL_FAKE},
                                hasProfile || block->GetFloat(Param::DIRECTIONALITY, t) > 0.f);
    }

    std::optional<Utils::IncludeExcludeButtons> exclusions;
};

class LightIesProc final : public DlgProcBase {
    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override {
        Utils::getButton(dialog, LightControl::IES_FILE)->SetRightClickNotify(TRUE);
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        const IesState& ies = lightOf(*block).getIesState();
        Utils::getButton(dialog, LightControl::IES_FILE)->SetText(ies.getFileLabel().cStr());
        SetDlgItemTextW(dialog, LightControl::IES_INFO, ies.getInfoText().cStr());
        Utils::setParamsEnabled(block, {Param::IES_SHARPNESS_FAKE}, block->GetInt(Param::IES_ON, t));
    }

    void onCommand(const TimeValue t, IParamBlock2* const block, const HWND dialog, const WPARAM command,
                   LPARAM) override {
        if (LOWORD(command) != LightControl::IES_FILE) {
            return;
        }
        const Io::Path file(getIesFile(block, t));
        if (!Utils::isRightClick(command)) {
            chooseFile(*block, file, t);
        } else if (!file.isEmpty()) {
            const Utils::PopupMenuItem menu[] = {
                {u"Open in folder...", [&] { Utils::openFileInFolder(file); }},
                {u"Clear", [&] { setFile(*block, {}, 0); }},
            };
            Utils::doPopupMenu(menu, dialog);
        }
    }

    static void chooseFile(IParamBlock2& block, const Io::Path& current, const TimeValue t) {
        static Io::Path remembered = Io::StandardPaths::iesBundle().valueOr(Io::Path());
        const Io::Path chosen =
            Utils::filenameOpenDlg(GetCOREInterface()->GetMAXHWnd(), u"Select an IES profile...",
                                   u"IES profiles (*.ies)|*.ies", current.isEmpty() ? remembered : current);
        if (!chosen.isEmpty()) {
            remembered = chosen;
            setFile(block, chosen, t);
        }
    }

    static void setFile(IParamBlock2& block, const Io::Path& file, const TimeValue t) {
        const Utils::UndoStep step(u"Parameter Change");
        block.SetValue(Param::IES_FILE, t, file.nativeStr().cStr());
    }
};

} // namespace

std::vector<RolloutDesc> describeLightRollouts() {
    static LightMainProc mainProc;
    static LightFakesProc fakesProc;
    static LightIesProc iesProc;
    return {
        {LightRollout::MAIN, IDD_MAIN, u"Tamrix Light", &mainProc},
        {LightRollout::FAKES, IDD_FAKES, u"Nonphysical properties", &fakesProc},
        {LightRollout::IES, IDD_IES, u"IES", &iesProc},
    };
}

} // namespace Tamrix
