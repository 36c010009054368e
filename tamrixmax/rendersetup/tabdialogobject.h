#pragma once

// Adds the renderer's four pages to the host's Render Setup dialog, and brings back the page last shown.

#include <host/rendersetup.h>

namespace Tamrix {

class TamrixTabDialogObject final : public ITabDialogObject {
public:
    static TamrixTabDialogObject& getInstance();

    void AddTabToDialog(ITabbedDialog* dialog, ITabDialogPluginTab* tab) override;
    int AcceptTab(ITabDialogPluginTab* tab) override;
    void Activate(ITabbedDialog* dialog) override;
    void Deactivate(ITabbedDialog* dialog) override;

private:
    ITabPage* camera = nullptr;
    ITabPage* scene = nullptr;
    ITabPage* performance = nullptr;
    ITabPage* system = nullptr;
};

} // namespace Tamrix
