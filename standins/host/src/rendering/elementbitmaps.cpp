#include "standins/host/src/rendering/elementbitmaps.h"

#include "standins/host/src/bitmaps/filename.h"

#include <host/bitmapfiles.h>
#include <host/hold.h>
#include <host/lifecycle.h>
#include <host/renderelement.h>

namespace HostStandin {
namespace {

/// An element's name is free text, and must not lead out of the folder.
MSTR asFileName(std::u16string name) {
    std::ranges::replace_if(
        name,
        [](const char16_t c) {
            return c < u' ' || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
        },
        u'_');
    return name;
}

} // namespace

ElementBitmaps::Loan::Loan(IRenderElement& element, OwnedBitmap bitmap) : borrower(&element), lent(std::move(bitmap)) {
    if (!parameter()) {
        const HoldSuspend suspend;
        PBBitmap withoutFile;
        PBBitmap* pointer = &withoutFile;
        element.SetPBBitmap(pointer);
    }
    if (PBBitmap* held = parameter()) {
        held->bm = lent.get();
    }
}

ElementBitmaps::Loan::~Loan() {
    if (PBBitmap* held = parameter()) {
        held->bm = nullptr;
    }
}

IRenderElement* ElementBitmaps::Loan::element() const {
    return static_cast<IRenderElement*>(borrower.get());
}

PBBitmap* ElementBitmaps::Loan::parameter() const {
    PBBitmap* held = nullptr;
    if (element()) {
        element()->GetPBBitmap(held);
    }
    return held;
}

ElementBitmaps::ElementBitmaps(IRenderElementMgr& manager, const Renderer& renderer, BitmapInfo image) {
    for (int i = 0; manager.GetElementsActive() && i < manager.NumRenderElements(); ++i) {
        IRenderElement& element = *manager.GetRenderElement(i);
        if (element.IsEnabled() && renderer.CompatibleWithRenderElement(element)) {
            OwnedBitmap bitmap(TheManager->Create(&image));
            if (!bitmap) {
                throw HostError(u"there is not enough memory for the render elements");
            }
            loans.emplace_back(element, std::move(bitmap));
        }
    }
}

std::optional<MSTR> ElementBitmaps::save(const std::optional<BitmapInfo>& mainFile, const bool asLayers,
                                         const std::optional<int> frame) const {
    std::optional<MSTR> failure;
    for (const Loan& loan : loans) {
        const PBBitmap* own = loan.parameter();
        const bool hasOwnFile = own && *own->bi.Name();
        if (!loan.element() || !(hasOwnFile || mainFile) || (asLayers && !hasOwnFile)) {
            continue;
        }
        BitmapInfo file = hasOwnFile ? own->bi : *mainFile;
        if (!hasOwnFile) {
            file.SetName(withSuffix(file.Name(), u"_" + asFileName(loan.element()->ElementName())));
        } else if (frame) {
            file.SetName(numberedFileName(file.Name(), *frame));
        }
        if (!saveImage(loan.bitmap(), file) && !failure) {
            failure = file.Name();
        }
    }
    return failure;
}

std::vector<ImageLayer> ElementBitmaps::layers() const {
    std::vector<ImageLayer> layers;
    for (const Loan& loan : loans) {
        if (const PBBitmap* own = loan.parameter(); loan.element() && !(own && *own->bi.Name())) {
            layers.push_back({loan.element()->ElementName(), &loan.bitmap()});
        }
    }
    return layers;
}

} // namespace HostStandin
