#include "standins/host/src/shading/sharedimage.h"

#include <windows/paths.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace HostStandin {

std::shared_ptr<SharedImage> SharedImage::open(const MSTR& fullPath) {
    using Key = std::pair<MSTR, std::filesystem::file_time_type>;
    static std::mutex mutex;
    static std::map<Key, std::weak_ptr<SharedImage>> images;

    std::error_code ignored;
    const Key key(fullPath, std::filesystem::last_write_time(WindowsStandin::realPath(fullPath.str()), ignored));

    const std::lock_guard lock(mutex);
    std::shared_ptr<SharedImage> image = images[key].lock();
    if (!image) {
        std::erase_if(images, [](const auto& entry) { return entry.second.expired(); });
        images[key] = image = std::make_shared<SharedImage>(fullPath);
    }
    return image;
}

SharedImage::SharedImage(const MSTR& fullPath) : path(fullPath) {
    reload();
}

SharedImage::~SharedImage() {
    parameter->bm = nullptr;
}

void SharedImage::reload() {
    // An output may wait for a render to end, and until then the render must still find the bitmap here.
    if (Bitmap* former = loaded.get()) {
        former->DeleteOutputs();
    }
    parameter->bi = BitmapInfo(path);
    loaded.reset(TheManager->Load(&parameter->bi));
    parameter->bm = loaded.get();
}

} // namespace HostStandin
