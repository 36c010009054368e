#pragma once

#include <host/api.h>
#include <host/bitmapinfo.h>
#include <host/color.h>

#include <memory>
#include <variant>
#include <vector>

class Bitmap;
class BitmapIO;
class BitmapManager;

namespace HostStandin {
class BitmapWindow;
}

struct BMM_Color_64 {
    WORD r = 0;
    WORD g = 0;
    WORD b = 0;
    WORD a = 0;

    bool operator==(const BMM_Color_64&) const = default;
};

using BMM_Color_fl = AColor;

inline constexpr int BMM_NOT_OPEN = 0;
inline constexpr int BMM_OPEN_R = 1;
inline constexpr int BMM_OPEN_W = 2;

inline constexpr int BMM_CLOSE_COMPLETE = 0;
inline constexpr int BMM_CLOSE_ABANDON = 1;

/// Where Bitmap::Display puts its window.
inline constexpr int BMM_CN = 5;   ///< The centre of the screen.
inline constexpr int BMM_RND = 10; ///< The place of the rendered frame.

/// The pixels of a bitmap; row 0 is the top. Threads may read, and write different pixels, at the same time.
/// The row operations answer 0, and do nothing, for pixels outside the image.
class HOST_API BitmapStorage {
public:
    BitmapInfo bi;

    explicit BitmapStorage(int type);

    /// Makes room for the image that `info` describes, all zero. Answers 0 when there is not enough memory.
    int Allocate(BitmapInfo* info, BitmapManager* manager, int openMode);
    int Width() const { return bi.Width(); }
    int Height() const { return bi.Height(); }
    bool IsHighDynamicRange() const { return std::holds_alternative<std::vector<BMM_Color_fl>>(pixels); }

    int GetPixels(int x, int y, int count, BMM_Color_fl* row) const;
    int GetPixels(int x, int y, int count, BMM_Color_64* row) const;
    /// With the gamma of the stored values taken out.
    int GetLinearPixels(int x, int y, int count, BMM_Color_fl* row) const;
    int PutPixels(int x, int y, int count, const BMM_Color_fl* row);
    int PutPixels(int x, int y, int count, const BMM_Color_64* row);

private:
    bool contains(int x, int y, int count) const;
    template <class Pixel>
    int read(int x, int y, int count, Pixel* row) const;
    template <class Pixel>
    int write(int x, int y, int count, const Pixel* row);

    std::variant<std::vector<BMM_Color_64>, std::vector<BMM_Color_fl>> pixels;
};

/// Null for a type that is not one of the BMM_ types. The caller deletes it, or gives it to Bitmap::SetStorage.
HOST_API BitmapStorage* BMMCreateStorage(BitmapManager* manager, int type);

class HOST_API BitmapNotify {
public:
    virtual ~BitmapNotify() = default;

    /// The bitmap got another storage.
    virtual int Changed(ULONG flags) = 0;
    /// The user closed its window.
    virtual void VFBClosed() {}
};

/// The owner of a frame that the user drags over a displayed bitmap. V counts from the top.
class HOST_API CropCallback {
public:
    virtual ~CropCallback() = default;

    virtual float GetInitU() = 0;
    virtual float GetInitV() = 0;
    virtual float GetInitW() = 0;
    virtual float GetInitH() = 0;
    /// True to place, false to crop.
    virtual BOOL GetInitMode() = 0;
    virtual void SetValues(float u, float v, float width, float height, BOOL place) = 0;
    virtual void OnClose() = 0;
};

/// An image with its window and its outputs. It comes from TheManager and goes with DeleteThis.
class HOST_API Bitmap {
public:
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    /// The outputs are deleted first, while the pixels can still be read.
    void DeleteThis();

    BitmapManager* Manager() const;
    BitmapStorage* Storage() const { return storage.get(); }
    /// Takes the storage over.
    void SetStorage(BitmapStorage* newStorage);
    BitmapInfo GetBitmapInfo() const { return storage ? storage->bi : BitmapInfo(); }
    int Width() const { return storage ? storage->Width() : 0; }
    int Height() const { return storage ? storage->Height() : 0; }
    float Aspect() const { return storage ? storage->bi.Aspect() : 1.f; }
    float Gamma() const { return storage ? storage->bi.Gamma() : 1.f; }
    bool HasAlpha() const { return storage && (storage->bi.Flags() & MAP_HAS_ALPHA); }
    bool IsHighDynamicRange() const { return storage && storage->IsHighDynamicRange(); }

    /// As in BitmapStorage, for BMM_Color_fl and BMM_Color_64.
    template <class Pixel>
    int GetPixels(const int x, const int y, const int count, Pixel* row) const {
        return storage && storage->GetPixels(x, y, count, row);
    }
    template <class Pixel>
    int PutPixels(const int x, const int y, const int count, const Pixel* row) {
        return storage && storage->PutPixels(x, y, count, row);
    }
    int GetLinearPixels(const int x, const int y, const int count, BMM_Color_fl* row) const {
        return storage && storage->GetLinearPixels(x, y, count, row);
    }

    /// Saving: open, write each frame, close. The file of `info` tells several open outputs apart.
    BMMRES OpenOutput(BitmapInfo* info);
    /// A file that is there already survives a failure.
    BMMRES Write(BitmapInfo* info, int frame = BMM_SINGLEFRAME);
    int Close(BitmapInfo* info, int flag = BMM_CLOSE_COMPLETE);

    /// The bitmap owns its outputs.
    BOOL AddOutput(BitmapIO* output);
    /// The first output with the file name and the device of `info`.
    BitmapIO* FindOutput(BitmapInfo* info) const;
    BOOL RemoveOutput(BitmapIO* output, BOOL deleteIt = TRUE);
    void DeleteOutputs();

    /// Shows the bitmap in a window of its own. The bitmap of an autonomous window goes when the user closes it.
    int Display(const MCHAR* title = nullptr, int position = BMM_CN, BOOL autonomous = FALSE, BOOL saveButton = TRUE,
                CropCallback* crop = nullptr);
    int UnDisplay();
    /// Shows the pixels as they are now.
    void RefreshWindow(const RECT* changed = nullptr);
    void SetNotify(BitmapNotify* newNotify = nullptr) { notify = newNotify; }
    BitmapNotify* GetNotify() const { return notify; }

private:
    friend class BitmapManager;
    friend class HostStandin::BitmapWindow;

    Bitmap();
    ~Bitmap();

    std::unique_ptr<BitmapStorage> storage;
    std::vector<std::unique_ptr<BitmapIO>> outputs;
    std::unique_ptr<HostStandin::BitmapWindow> window;
    BitmapNotify* notify = nullptr;
};

struct BitmapDeleter {
    void operator()(Bitmap* bitmap) const { bitmap->DeleteThis(); }
};

using OwnedBitmap = std::unique_ptr<Bitmap, BitmapDeleter>;

/// The value of a TYPE_BITMAP parameter: a file, and the bitmap that somebody has loaded or made for it.
class PBBitmap {
public:
    BitmapInfo bi;
    /// It belongs to whoever put it here, who also takes it out again. A copy starts without it.
    Bitmap* bm = nullptr;

    PBBitmap() = default;
    explicit PBBitmap(const BitmapInfo& info) : bi(info) {}
    PBBitmap(const PBBitmap& other) : bi(other.bi) {}
    PBBitmap& operator=(const PBBitmap& other) {
        bi = other.bi;
        bm = nullptr;
        return *this;
    }
};

/// Makes and loads bitmaps. One that has been left to its window goes when the host shuts down.
class HOST_API BitmapManager {
public:
    /// Null when the size or type is impossible, or memory is short.
    Bitmap* Create(BitmapInfo* info);
    /// Looks for the file along the search paths, and fills `info` from it. Null on failure.
    Bitmap* Load(BitmapInfo* info, BMMRES* status = nullptr);

    /// File dialogs that set the name and the device of `info`. False when cancelled.
    BOOL SelectFileInputEx(BitmapInfo* info, HWND parent, const MCHAR* title = nullptr);
    BOOL SelectFileOutput(BitmapInfo* info, HWND parent, const MCHAR* title = nullptr);
};

HOST_API extern BitmapManager* const TheManager;
