#include "standins/host/src/ui/dialogs/browser.h"

#include "standins/host/src/ui/dialogs/choicedialog.h"
#include "standins/host/src/ui/editors/materialeditor.h"

#include <host/classdesc.h>
#include <host/hold.h>
#include <host/mainwindow.h>
#include <host/materialbrowser.h>

namespace HostStandin {

namespace {

/// With neither member it is "None".
struct Offer {
    MSTR name;
    ClassDesc* desc = nullptr;
    TargetLock existing = {};
};

MSTR entryNameOf(ClassDesc& desc) {
    const auto* info =
        dynamic_cast<IMaterialBrowserEntryInfo*>(desc.GetInterface(IMATERIAL_BROWSER_ENTRY_INFO_INTERFACE));
    return info ? info->GetEntryName() : desc.ClassName();
}

std::vector<Offer> offersFor(const BrowseRequest& request) {
    std::vector<Offer> offers;
    if (request.flags & BROWSE_INCNONE) {
        offers.push_back({u"None"});
    }
    for (const auto& [superClass, excludingFlag] :
         {std::pair(MATERIAL_CLASS_ID, BROWSE_MAPSONLY), std::pair(TEXMAP_CLASS_ID, BROWSE_MATSONLY)}) {
        if (request.flags & excludingFlag) {
            continue;
        }
        for (ClassDesc* desc : GetBrowsableClasses(superClass, request.owner, request.slot)) {
            offers.push_back({entryNameOf(*desc), desc});
        }
        for (MtlBase* sample : filledSampleSlots()) {
            if (sample->SuperClassID() == superClass && sample != request.owner) {
                offers.push_back({sample->GetFullName(), nullptr, TargetLock(sample)});
            }
        }
    }
    return offers;
}

BrowseResult take(const Offer& offer, const bool shares) {
    const HoldSuspend notUndone;
    if (offer.desc) {
        return {TargetLock(dynamic_cast<MtlBase*>(static_cast<Animatable*>(offer.desc->Create()))), true};
    }
    ReferenceTarget* existing = offer.existing.get();
    return existing && !shares ? BrowseResult{TargetLock(CloneRefHierarchy(existing)), true}
                               : BrowseResult{offer.existing};
}

} // namespace

std::optional<BrowseResult> browse(const BrowseRequest& request) {
    const std::vector<Offer> offers = offersFor(request);
    Choice choice = {.title = u"Material/Map Browser"};
    for (const Offer& offer : offers) {
        choice.rows.push_back(offer.name);
    }
    if (!askForChoice(request.parent, choice) || choice.selected.empty()) {
        return std::nullopt;
    }
    return take(offers[choice.selected.front()], request.flags & BROWSE_INSTANCEONLY);
}

} // namespace HostStandin

MtlBase* Interface::DoMaterialBrowseDlg(const HWND parent, const DWORD flags, BOOL& isNew, BOOL& cancelled) {
    std::optional<HostStandin::BrowseResult> result = HostStandin::browse({parent, flags});
    cancelled = !result;
    isNew = result && result->isNew;
    return result ? static_cast<MtlBase*>(result->chosen.release()) : nullptr;
}
