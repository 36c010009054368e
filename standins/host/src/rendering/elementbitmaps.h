#pragma once

#include <host/bitmap.h>
#include <host/bitmapfiles.h>
#include <host/render.h>

#include <optional>

namespace HostStandin {

/// Gives each enabled render element a bitmap for the length of one render.
class ElementBitmaps {
public:
    /// The bitmaps are like the one that `image` describes. Throws HostError when memory is short.
    ElementBitmaps(IRenderElementMgr& manager, const Renderer& renderer, BitmapInfo image);
    ElementBitmaps(const ElementBitmaps&) = delete;

    /// Saves each to its own file, numbered with `frame` if there is one, or else beside `mainFile`, unless it is one
    /// of the `layers`. Answers the name of the first that failed.
    std::optional<MSTR> save(const std::optional<BitmapInfo>& mainFile, bool asLayers = false,
                             std::optional<int> frame = std::nullopt) const;
    /// The elements without a file of their own, named as they are.
    std::vector<ImageLayer> layers() const;

private:
    class Loan {
    public:
        Loan(IRenderElement& element, OwnedBitmap bitmap);
        Loan(Loan&&) = default;
        ~Loan();

        /// Null once the element has been deleted.
        IRenderElement* element() const;
        PBBitmap* parameter() const;
        Bitmap& bitmap() const { return *lent; }

    private:
        TargetLock borrower;
        OwnedBitmap lent;
    };

    std::vector<Loan> loans;
};

} // namespace HostStandin
