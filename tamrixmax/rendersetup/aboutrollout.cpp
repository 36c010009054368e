#include "tamrixlib/ui/shell.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/library.h>
#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/gdi.h>
#include <windows/messages.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

enum Control { IDC_VERSION = 2045, IDC_WEB_LINK = 2056, IDC_LOGO = 10000 };

constexpr int LOGO_RESOURCE = 2000;
constexpr int LOGO_WIDTH = 214;
constexpr int LOGO_HEIGHT = 48;
constexpr int VERSION_LINES = 4;
constexpr int MAX_SDK_VERSION = 2019;
constexpr const char16_t* WEB_PAGE = u"https://www.tamrix-renderer.com";

/// Loaded once, for every rollout of the process.
HBITMAP logo = nullptr;

String versionText() {
    String text = u"Tamrix version: ";
    text += Library::getLibVersion();
    text += u" \r\n";
    text += u"Full-speed, Non-debug";
    text += u", MaxSDK ";
    text += toStr(MAX_SDK_VERSION);
    text += u"\r\n";
    text += u"Build timestamp: " + String::fromUtf8(__DATE__ " " __TIME__) + u" \r\n";
    text += u"Defines: ";
    text += u"Wide RGB";
    text += u" ";
    if (Utils::isDevelopmentEnviro()) {
        text += u"DEVEL_RUNTIME";
    }
    return text;
}

class AboutRollout final : public Abstract::Rollout {
public:
    AboutRollout(IMaxSettings& settings, const RolloutRow& row)
        : Rollout(settings, row.dialogId, row.id, row.page, row.title) {}

    DialogTemplate getTemplate() const override {
        return {{Dlg::space(LOGO_WIDTH, LOGO_HEIGHT), Dlg::label(u"Tamrix Renderer"),
                 Dlg::control(WC_LINK, IDC_WEB_LINK, WEB_PAGE),
                 Dlg::textArea(IDC_VERSION, VERSION_LINES).styled(ES_READONLY)}};
    }

    void onMessage(const int controlId, UINT, WPARAM, LPARAM) override {
        if (controlId == IDC_WEB_LINK) {
            Utils::openInBrowser(WEB_PAGE);
        }
    }

protected:
    void createControls() override {
        if (!logo) {
            logo = LoadBitmapW(MaxEnvironment::getModule(), MAKEINTRESOURCE(LOGO_RESOURCE));
        }
        const HWND picture =
            CreateWindowExW(0, u"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, LOGO_WIDTH, LOGO_HEIGHT,
                            getHwnd(), reinterpret_cast<HMENU>(IDC_LOGO), MaxEnvironment::getModule(), nullptr);
        SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo));
        SetDlgItemTextW(getHwnd(), IDC_VERSION, versionText().cStr());
    }
};

} // namespace

Abstract::Rollout* makeAboutRollout(const RolloutContext& context, const RolloutRow& row) {
    return new AboutRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
