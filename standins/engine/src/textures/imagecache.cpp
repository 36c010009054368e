// The images that are in use, one for each file.

#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/thread/mainthread.h"

#include <engine/textureshader.h>

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace Tamrix {

namespace {

/// Changes when the file is written to or replaced.
struct FileVersion {
    std::uint64_t id = 0;
    std::uint64_t writeTime = 0;
    std::int64_t size = 0;

    static FileVersion of(const Io::Path& path) {
        const Optional<Io::TimeStamp> written = Io::getFileTimeStamp(path, Io::TimeStampType::LAST_WRITE);
        return written ? FileVersion{Io::fileId(path), written->value, Io::fileSize(path)} : FileVersion();
    }

    bool operator==(const FileVersion&) const = default;
};

class ImageTexture final : public IImageTexture {
public:
    const FileVersion version;

    ImageTexture(const Io::Path& path, const FileVersion& version) : version(version), path(path) {
        if (Expected<Image> read = makeImage(path)) {
            image = std::move(*read);
        } else {
            error = read.error();
        }
    }

    const Io::Path& getPath() const override { return path; }
    bool isLoaded() const override { return image.descriptor().isValid(); }
    const String& getError() const override { return error; }
    const Image& getImage() const override { return image; }
    Pixel getResolution() const override { return {image.descriptor().width, image.descriptor().height}; }

    void addObserver(Abstract::ImageTextureObserver* const observer) override {
        const std::lock_guard lock(observersMutex);
        observers.insert(observer);
    }

    void removeObserver(Abstract::ImageTextureObserver* const observer) override {
        const std::lock_guard lock(observersMutex);
        observers.erase(observer);
    }

    void announceChange() {
        const std::lock_guard lock(observersMutex);
        // A call may remove any of the observers.
        for (Abstract::ImageTextureObserver* const observer : std::vector(observers.begin(), observers.end())) {
            if (observers.contains(observer)) {
                observer->onImageChanged();
            }
        }
    }

private:
    const Io::Path path;
    Image image;
    String error;
    std::recursive_mutex observersMutex;
    std::set<Abstract::ImageTextureObserver*> observers;
};

struct CacheEntry {
    /// Held while the file loads, so that it is read once however many threads ask.
    std::mutex mutex;
    WeakPtr<ImageTexture> image;
};

CacheEntry& getCacheEntry(const Io::Path& path) {
    static std::mutex mutex;
    static std::map<String, CacheEntry> entries;
    const String key = path.normalized().genericStr();
    const std::lock_guard lock(mutex);
    return entries[key];
}

} // namespace

SharedPtr<IImageTexture> TextureShader::getImageTexture(const Io::Path& path) {
    CacheEntry& entry = getCacheEntry(path);
    std::unique_lock lock(entry.mutex);
    const FileVersion version = FileVersion::of(path);
    const SharedPtr<ImageTexture> known = entry.image.lock();
    const bool isUnchanged = known && known->version == version;
    if (isUnchanged && known->isLoaded()) {
        return known;
    }

    // A failure is tried again, as the file may only have been locked; a second one is no news for the observers.
    const SharedPtr<ImageTexture> fresh = makeShared<ImageTexture>(path, version);
    if (isUnchanged && !fresh->isLoaded()) {
        return known;
    }
    entry.image = fresh;
    lock.unlock();
    if (known) {
        Utils::executeInMainThread([known] { known->announceChange(); });
    }
    return fresh;
}

} // namespace Tamrix
