#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlib/ui/shell.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/maxapi/tamrixfp.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/ipboxwidget.h"
#include "tamrixmax/rendersetup/rollouttable.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/hostscripts.h"
#include "tamrixmaxshared/hoststate.h"

#include <engine/core.h>
#include <engine/drmaster.h>
#include <engine/propertyids.h>
#include <host/custcontrols.h>
#include <host/interface.h>
#include <windows/commoncontrols.h>
#include <windows/input.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

enum Control {
    IDC_SEARCH_DURING_RENDER = 2065,
    IDC_ENABLE = 2066,
    IDC_MAX_PIXELS_EDIT = 2067,
    IDC_MAX_PIXELS_SPIN = 2068,
    IDC_SEARCH_LAN = 2069,
    IDC_FROM_FILE = 2070,
    IDC_SYNCH_INTERVAL_EDIT = 2071,
    IDC_SYNCH_INTERVAL_SPIN = 2072,
    IDC_RETAIN_EXR = 2074,
    IDC_SLAVES = 2337,
    IDC_STRIPES = 2393,
    IDC_ADD = 2516,
    IDC_REMOVE = 2517,
    IDC_OPEN_EXR_FOLDER = 2518,
};

constexpr int SLAVE_ROWS = 6;

Io::Path getDrDumpFolder() {
    return getDataFolder() / u"drDump/";
}

using Utils::mainWindow;

void storeSlaves(IMaxSettings& settings, const Stack<String>& addresses, const Stack<String>& names,
                 const Stack<bool>& enabled) {
    settings.set(Prop::DR_SLAVE_ADDRESSES, addresses);
    settings.set(Prop::DR_SLAVE_RESOLVED_NAMES, names);
    settings.set(Prop::DR_SLAVE_ENABLED, enabled);
}

/// Switches distributed rendering on, tunes how slaves report back, and keeps the list of slaves.
class DrRollout final : public Abstract::Rollout {
public:
    DrRollout(IMaxSettings& settings, const RolloutRow& row, IDrMaster& master)
        : Rollout(settings, row.dialogId, row.id, row.page, row.title), master(&master) {}

    /// The callback goes before the widgets, so that it never runs on a rollout that is going.
    ~DrRollout() override { retainExrTooltip = {}; }

    DialogTemplate getTemplate() const override {
        using namespace Dlg;
        return {{
            checkBox(IDC_RETAIN_EXR, u"[DEBUG] retain EXRs"),
            checkBox(IDC_ENABLE, u"Enable"),
            checkBox(IDC_SEARCH_DURING_RENDER, u"Search LAN during render"),
            row({label(u"Synchronization interval [s]:"), spinner(IDC_SYNCH_INTERVAL_EDIT, IDC_SYNCH_INTERVAL_SPIN)}),
            row({label(u"Max pixels to transfer at once:"), spinner(IDC_MAX_PIXELS_EDIT, IDC_MAX_PIXELS_SPIN)}),
            checkBox(IDC_STRIPES, u"Render by stripes"),
            row({custButton(IDC_SEARCH_LAN, u"Search LAN"), custButton(IDC_FROM_FILE, u"From file...")}),
            listView(IDC_SLAVES, SLAVE_ROWS).styled(LVS_EDITLABELS),
            row({custButton(IDC_ADD, u"Add"), custButton(IDC_REMOVE, u"Remove")}),
            custButton(IDC_OPEN_EXR_FOLDER, u"Open EXRs location..."),
        }};
    }

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const Property retain = getSettings().get(Prop::DR_RETAIN_EXR, Utils::now());
        retain.throwIfTypeNot(PropertyType::BOOL);
        return {{{Utils::dialogItem(IDC_OPEN_EXR_FOLDER)}, retain.asBool()}};
    }

    /// The list's own notifications reach it as a widget; the rest of the page's messages reach it here, for the
    /// edit fields that take the keyboard.
    void onMessage(const int controlId, const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        if (slaves && controlId != IDC_SLAVES) {
            slaves->onMessage(message, wParam, lParam);
        }
    }

protected:
    void createControls() override {
        addCheckbox(Prop::DR_RETAIN_EXR, IDC_RETAIN_EXR, {});
        retainExrTooltip = [this](const TranslationTable& table) {
            String text = table.getLocalized(u"When enabled, received EXR files from slaves will be stored in the "
                                             u"folder {FOLDER_NAME}");
            text.replaceAll(u"{FOLDER_NAME}", getDrDumpFolder().nativeStr());
            setTooltip(text, IDC_RETAIN_EXR);
        };
        TranslationTable::getInstance().registerCallback(retainExrTooltip);

        addCheckbox(Prop::DR_ENABLE, IDC_ENABLE, {});
        addCheckbox(Prop::DR_SEARCH_DURING_RENDER, IDC_SEARCH_DURING_RENDER,
                    u"When enabled, Tamrix searches for any machines with the slave application running and adds them "
                    u"to the rendering, even after it has already started. As a result, any machines where the slave "
                    u"application was launched at some point during the rendering will join, and any machines where "
                    u"the rendering was interrupted due to an error or user intervention will be able to re-join the "
                    u"rendering again.");
        addSpinner(Prop::DR_SYNCH_INTERVAL, IDC_SYNCH_INTERVAL_EDIT, IDC_SYNCH_INTERVAL_SPIN,
                   u"The interval at which the slave machines send rendered data to the master machine. Lower values "
                   u"increase the update rate at the expense of network traffic and vice-versa.");
        addSpinner(Prop::DR_MAX_PIXELS, IDC_MAX_PIXELS_EDIT, IDC_MAX_PIXELS_SPIN,
                   u"The size of packets into which data from slave machines will be split. Lower values decrease "
                   u"network traffic and memory usage.");
        addCheckbox(Prop::DR_STRIPES, IDC_STRIPES,
                    u"When enabled, DR slaves will only render one strip at a time. This will cause faster feedback "
                    u"from slaves and lower waiting time at the end of the render, but can introduce uneven noise in "
                    u"the image and inconsistent number of passes reported by slaves.");
        addButton(
            IDC_SEARCH_LAN, [this](Abstract::Rollout&, bool) { searchLan(); }, false,
            u"Search the network and list all machines available for distributed rendering.");
        addButton(
            IDC_FROM_FILE, [](Abstract::Rollout&, bool) { loadFromFile(); }, false,
            u"Loads IPs from a specified plain text file (one IP per line).");
        auto list = std::make_unique<IpBoxWidget>(GetDlgItem(getHwnd(), IDC_SLAVES));
        slaves = list.get();
        addWidget(std::move(list), {Prop::DR_SLAVE_RESOLVED_NAMES, Prop::DR_SLAVE_ADDRESSES, Prop::DR_SLAVE_ENABLED},
                  {IDC_SLAVES}, {});
        addButton(IDC_ADD, [this](Abstract::Rollout&, bool) { addSlave(); }, false, {});
        addButton(IDC_REMOVE, [this](Abstract::Rollout&, bool) { removeSelected(); }, false, {});
        addButton(IDC_OPEN_EXR_FOLDER, [](Abstract::Rollout&, bool) { openExrFolder(); }, false, {});
    }

private:
    void searchLan() {
        Stack<DrSlaveEntry> found;
        master->search(found, u"Max" + toStr(Utils::getMaxVersion()));
        Stack<String> addresses;
        Stack<String> names;
        for (const auto& [name, address] : found) {
            names.push(name);
            addresses.push(address);
        }
        storeSlaves(getSettings(), addresses, names, Stack<bool>(found.size(), true));
    }

    static void loadFromFile() {
        const Io::Path file =
            Utils::filenameOpenDlg(mainWindow(), u"Select file", u"Plain text IP addresses|*.txt", {});
        if (!file.isEmpty() && getTamrixFp().loadDrIpFile(file.nativeStr()) != 0) {
            Wx::showMessageDialog(mainWindow(), u"Tamrix renderer error", u"Cannot open/read the specified file.",
                                  Wx::MessageDialogIcon::Error, Wx::MessageDialogButton::OK);
        }
    }

    void addSlave() const {
        WinApi::ListViewWrapper list(GetDlgItem(getHwnd(), IDC_SLAVES));
        list.insertRow({}, true);
        SetFocus(GetDlgItem(getHwnd(), IDC_SLAVES));
        list.makeRowEditableByUser(list.getRowCount() - 1);
    }

    void removeSelected() {
        const Stack<int> selected = WinApi::ListViewWrapper(GetDlgItem(getHwnd(), IDC_SLAVES)).getSelectedRowIndices();
        const TimeValue t = GetCOREInterface()->GetTime();
        Stack<String> addresses = getSettings().get(Prop::DR_SLAVE_ADDRESSES, t).asStringArray();
        Stack<String> names = getSettings().get(Prop::DR_SLAVE_RESOLVED_NAMES, t).asStringArray();
        Stack<bool> enabled = getSettings().get(Prop::DR_SLAVE_ENABLED, t).asBoolArray();
        for (std::int64_t i = selected.size() - 1; i >= 0; --i) {
            const int row = selected[i];
            // Lists of unequal lengths lose only what they have.
            if (row < addresses.size()) {
                addresses.erase(row);
            }
            if (row < names.size()) {
                names.erase(row);
            }
            if (row < enabled.size()) {
                enabled.erase(row);
            }
        }
        storeSlaves(getSettings(), addresses, names, enabled);
    }

    static void openExrFolder() {
        const Io::Path folder = getDrDumpFolder();
        if (!Io::fileExists(folder)) {
            Io::createDirs(folder);
        }
        Utils::openFolderUi(folder);
    }

    TranslationTable::Callback retainExrTooltip;
    IDrMaster* master;
    IpBoxWidget* slaves = nullptr;
};

} // namespace

Abstract::Rollout* makeDrRollout(const RolloutContext& context, const RolloutRow& row) {
    return new DrRollout(context.renderer.getSettings(), row, context.renderer.getCore().getDrMaster());
}

} // namespace Tamrix
