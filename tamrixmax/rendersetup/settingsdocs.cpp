// The raw material of the settings' help page: a screenshot of each rollout, and where on it each control is, with its
// help text.

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/image/bitmapiterator.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/replacefile.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/rendparamdlg.h"
#include "tamrixmax/rendersetup/rollouttable.h"
#include "tamrixmax/rendersetup/tabmanager.h"
#include "tamrixmaxshared/ui/tooltips.h"

#include <engine/propertydescriptor.h>
#include <host/paramblock.h>
#include <host/paramdesc.h>
#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/window.h>

#include <set>

namespace Tamrix {

namespace {

constexpr const char16_t* DATA_FILE = u"3dsmax-settings-data.js";

/// The solver and engine rollouts are described elsewhere.
constexpr int DOCUMENTED_ROLLOUTS[] = {ROLLOUT_MAIN,        ROLLOUT_ENVIRONMENT, ROLLOUT_POSTPROCESSING,
                                       ROLLOUT_BLOOM_GLARE, ROLLOUT_CAMERA,      ROLLOUT_PERFORMANCE_STICKY,
                                       ROLLOUT_PERFORMANCE, ROLLOUT_DEVEL,       ROLLOUT_GI_CACHE,
                                       ROLLOUT_SYSTEM,      ROLLOUT_FRAMEBUFFER, ROLLOUT_DR,
                                       ROLLOUT_ABOUT};

/// Numbers the controls of every export of this run of the plug-in, so that the page can tell them apart.
int nextElementId() {
    static int next = 42;
    return next++;
}

String escapeHelp(String text) {
    text.replaceAll(u"\r\n", u"<br/>");
    text.replaceAll(u"\\", u"\\\\");
    text.replaceAll(u"'", u"\\'");
    text.replaceAll(u"\"", u"&quot;");
    text.replaceAll(u"\\2013 - 64bit\\", u"\\[maxversion]\\");
    return text;
}

/// What a script calls the setting, and for a number its range.
String scriptNote(const IParamBlock2* block, const int key) {
    if (key < 0 || !block || block->GetDesc()->IDtoIndex(ParamID(key)) < 0) {
        return {};
    }
    const ParamDef& definition = block->GetDesc()->GetParamDef(ParamID(key));
    String name(definition.int_name.data());
    name.replaceAll(u".", u"_");
    String note = u"<div class=\"maxscript\">MAXScript name: " + name + u" (" + String(definition.local_name.data()) +
                  u").</div>";
    const PropertyDescriptor* const descriptor = PropertyDescriptor::get(key);
    if (descriptor && descriptor->type == PropertyType::FLOAT) {
        note += u"<div class=\"bounds\">Minimum value: " + Utils::toString(descriptor->minimum.asFloat()) +
                u", maximum value: " + Utils::toString(descriptor->maximum.asFloat()) + u".</div>";
    }
    return note;
}

/// The first key under which the rollout holds the widget.
int keyOf(const Abstract::Rollout& rollout, const Abstract::Widget* widget) {
    for (const auto& [key, held] : rollout.getWidgetsByProperty()) {
        if (held == widget) {
            return key;
        }
    }
    return -1;
}

void capture(const HWND window, SettingsScreenshot& screenshot) {
    RECT client = {};
    GetClientRect(window, &client);
    const Pixel size(client.right - client.left, client.bottom - client.top);
    if (screenshot.pixels.size() != size) {
        screenshot.pixels = BitmapImpl<Rgb, COLUMN_ORDER>(size);
    }
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, size.x, size.y);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    PrintWindow(window, memory, PW_CLIENTONLY);
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const COLORREF color = GetPixel(memory, x, y);
            screenshot.pixels[Pixel(x, y)] =
                Rgb(GetRValue(color) / 255.f, GetGValue(color) / 255.f, GetBValue(color) / 255.f);
        }
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

} // namespace

void TabManager::describeRollout(Abstract::Rollout& rollout, SettingsScreenshot& screenshot, String& controls,
                                 String& title) const {
    title = rollout.getTitle();
    const IParamBlock2* const block = renderer->getSettings().getPblock();
    const HWND window = rollout.getHwnd();
    RECT origin = {};
    GetWindowRect(window, &origin);

    std::set<std::pair<HWND, int>> described;
    for (const auto& [controlId, widget] : rollout.getWidgetsByControl()) {
        described.emplace(GetDlgItem(window, controlId), controlId);
    }
    for (const auto& [control, tooltip] : rollout.getTooltips()) {
        described.emplace(control, tooltip.controlId);
    }

    String entries;
    for (const auto& [control, controlId] : described) {
        RECT bounds = {};
        GetWindowRect(control, &bounds);
        const auto tooltip = rollout.getTooltips().find(control);
        String help = escapeHelp(tooltip == rollout.getTooltips().end() ? String() : tooltip->second.text);
        if (const auto widget = rollout.getWidgetsByControl().find(controlId);
            widget != rollout.getWidgetsByControl().end()) {
            help += scriptNote(block, keyOf(rollout, widget->second));
        }
        if (!entries.isEmpty()) {
            entries += u",\n";
        }
        entries += u"    { 'top': " + toStr(int(bounds.top - origin.top - 1)) + u", 'left': " +
                   toStr(int(bounds.left - origin.left - 1)) + u", 'width': " + toStr(int(bounds.right - bounds.left)) +
                   u", 'height': " + toStr(int(bounds.bottom - bounds.top)) + u", 'id': " + toStr(nextElementId()) +
                   u", 'text': '" + help + u"', 'editable': false }";
    }
    controls = entries + u"\n";
    capture(window, screenshot);
}

void TabManager::exportSettingsDocs(const Io::Path& folder) {
    String data = u"var ROLLOUTS = Array(\n";
    for (Abstract::Rollout* const open : dialog->getOpenRollouts()) {
        dialog->setRolloutOpen(open->getRolloutId(), false);
    }
    SettingsScreenshot screenshot;
    bool first = true;
    for (const int id : DOCUMENTED_ROLLOUTS) {
        bool openedHere = false;
        if (!dialog->isOpen(id)) {
            std::unique_ptr<Abstract::Rollout> made = createRollout(id);
            if (!made) {
                continue;
            }
            dialog->openRollout(std::move(made));
            openedHere = true;
        }
        Abstract::Rollout& rollout = *dialog->findRollout(id);
        dialog->setRolloutOpen(id, true);
        dialog->showPage(rollout.getPage());

        String controls;
        String title;
        describeRollout(rollout, screenshot, controls, title);
        if (!first) {
            data += u",\n";
        }
        first = false;
        data += u"Array('" + toStr(id) + u".png', '" + title + u"',Array(\n" + controls + u"))";
        saveImage(folder / (toStr(id) + u".png"), RgbBitmapIterator<COLUMN_ORDER>(screenshot.pixels), false);

        dialog->setRolloutOpen(id, false);
        if (openedHere) {
            dialog->closeRollout(id);
        }
    }
    data += u");";
    Io::replaceTextFile(folder / DATA_FILE, data, Io::TextEncoding::UTF8, Io::TextOutputStream::Open::WRITE_BOM);
}

} // namespace Tamrix
