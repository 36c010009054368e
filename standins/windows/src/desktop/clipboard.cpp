#include "standins/windows/src/gdi/surface.h"
#include "standins/windows/src/gui/handletable.h"
#include "standins/windows/src/gui/toolkit.h"
#include "standins/windows/src/kernel/immortal.h"

#include <windows/clipboard.h>

#include <cstring>
#include <map>
#include <thread>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/image.h>

using namespace WindowsStandin;

namespace {

using Block = std::vector<std::byte>;

struct Clipboard {
    std::mutex mutex;
    std::optional<std::thread::id> opener;
    std::map<UINT, HGLOBAL> blocks;
};

/// Runs the action if the calling thread has the clipboard open.
template <class Action>
auto withOpenClipboard(const Action& action) {
    Clipboard& clipboard = immortal<Clipboard>();
    const std::lock_guard lock(clipboard.mutex);
    return clipboard.opener == std::this_thread::get_id() ? action(clipboard) : decltype(action(clipboard)){};
}

void offerToDesktop(const Block& dib) {
    BITMAPINFOHEADER header;
    if (dib.size() < sizeof(header) || !canUseToolkit()) {
        return;
    }
    std::memcpy(&header, dib.data(), sizeof(header));
    if (header.biWidth <= 0 || dib.size() - sizeof(header) < Surface::dibSize(header)) {
        return;
    }
    // The desktop exchanges pictures as PNG.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    const std::optional<Surface> picture = Surface::fromDib(header, dib.data() + sizeof(header));
    if (const wxClipboardLocker opened; picture && !picture->isEmpty() && !!opened) {
        wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(picture->toImage())));
    }
}

} // namespace

HGLOBAL GlobalAlloc(UINT, const SIZE_T size) {
    try {
        return HandleTable<Block>::instance().add(std::make_shared<Block>(size));
    } catch (const std::exception&) {
        return nullptr;
    }
}

void* GlobalLock(const HGLOBAL handle) {
    const auto block = HandleTable<Block>::instance().find(handle);
    return block ? block->data() : nullptr;
}

/// Blocks never move here, so there is no count of locks, and none is left.
BOOL GlobalUnlock(HGLOBAL) {
    return FALSE;
}

SIZE_T GlobalSize(const HGLOBAL handle) {
    const auto block = HandleTable<Block>::instance().find(handle);
    return block ? block->size() : 0;
}

HGLOBAL GlobalFree(const HGLOBAL block) {
    return HandleTable<Block>::instance().remove(block) ? nullptr : block;
}

BOOL OpenClipboard(HWND) {
    Clipboard& clipboard = immortal<Clipboard>();
    const std::lock_guard lock(clipboard.mutex);
    if (clipboard.opener) {
        return FALSE;
    }
    clipboard.opener = std::this_thread::get_id();
    return TRUE;
}

BOOL CloseClipboard() {
    return withOpenClipboard([](Clipboard& clipboard) {
        clipboard.opener.reset();
        return true;
    });
}

BOOL EmptyClipboard() {
    return withOpenClipboard([](Clipboard& clipboard) {
        for (const auto& [format, block] : std::exchange(clipboard.blocks, {})) {
            GlobalFree(block);
        }
        return true;
    });
}

HANDLE SetClipboardData(const UINT format, const HGLOBAL handle) {
    const auto block = HandleTable<Block>::instance().find(handle);
    const bool isPlaced = block && withOpenClipboard([&](Clipboard& clipboard) {
                              GlobalFree(std::exchange(clipboard.blocks[format], handle));
                              return true;
                          });
    if (isPlaced && format == CF_DIB) {
        offerToDesktop(*block);
    }
    return isPlaced ? handle : nullptr;
}

HANDLE GetClipboardData(const UINT format) {
    return withOpenClipboard([format](Clipboard& clipboard) { return clipboard.blocks[format]; });
}
