#pragma once

#include <host/api.h>
#include <host/assets.h>
#include <host/saveload.h>
#include <host/types.h>

/// Pixel types. In memory every integer type has 16 bits a channel; the type decides what a file gets.
inline constexpr int BMM_NO_TYPE = 0;
inline constexpr int BMM_TRUE_32 = 6;
inline constexpr int BMM_TRUE_64 = 7;
inline constexpr int BMM_FLOAT_RGBA_32 = 17;
/// Held as BMM_FLOAT_RGBA_32; an OpenEXR file gets 16-bit floats.
inline constexpr int BMM_FLOAT_RGBA_16 = 21;

inline constexpr DWORD MAP_HAS_ALPHA = 0x2;

/// Which custom values of a BitmapInfo count.
inline constexpr DWORD BMM_CUSTOM_GAMMA = 0x1;
inline constexpr DWORD BMM_CUSTOM_SIZE = 0x2;

/// In the place of a frame number: the file name is used as it is.
inline constexpr int BMM_SINGLEFRAME = -2000000;

using BMMRES = unsigned short;
inline constexpr BMMRES BMMRES_SUCCESS = 0;
inline constexpr BMMRES BMMRES_ERRORTAKENCARE = 1;
inline constexpr BMMRES BMMRES_FILENOTFOUND = 2;
inline constexpr BMMRES BMMRES_MEMORYERROR = 3;
inline constexpr BMMRES BMMRES_NODRIVER = 4;
inline constexpr BMMRES BMMRES_IOERROR = 5;
inline constexpr BMMRES BMMRES_INVALIDFORMAT = 6;
inline constexpr BMMRES BMMRES_NUMBEREDFILENAMEERROR = 11;
inline constexpr BMMRES BMMRES_INTERNALERROR = 12;
inline constexpr BMMRES BMMRES_BADFILEHEADER = 13;
inline constexpr BMMRES BMMRES_CANTSTORAGE = 14;

/// Describes an image or an image file.
class HOST_API BitmapInfo {
public:
    BitmapInfo() = default;
    explicit BitmapInfo(const MCHAR* name) { SetName(name); }

    /// The file name with its folder.
    const MCHAR* Name() const { return name.data(); }
    void SetName(const MCHAR* newName) { name = newName; }
    MaxSDK::AssetManagement::AssetUser GetAsset() const;
    void SetAsset(const MaxSDK::AssetManagement::AssetUser& asset);
    /// The long description of the format. While it is empty, the name's extension decides.
    const MCHAR* Device() const { return device.data(); }
    void SetDevice(const MCHAR* newDevice) { device = newDevice; }

    int Width() const { return image.width; }
    int Height() const { return image.height; }
    int Type() const { return image.type; }
    float Aspect() const { return image.aspect; }
    /// The gamma that the stored values are encoded with.
    float Gamma() const { return image.gamma; }
    DWORD Flags() const { return image.flags; }
    int FirstFrame() const { return image.firstFrame; }
    int LastFrame() const { return image.lastFrame; }
    void SetWidth(const int width) { image.width = width; }
    void SetHeight(const int height) { image.height = height; }
    void SetType(const int type) { image.type = type; }
    void SetAspect(const float aspect) { image.aspect = aspect; }
    void SetGamma(const float gamma) { image.gamma = gamma; }
    /// Adds to the flags.
    void SetFlags(const DWORD flags) { image.flags |= flags; }
    void ResetFlags(const DWORD flags) { image.flags &= ~flags; }
    void SetFirstFrame(const int frame) { image.firstFrame = frame; }
    void SetLastFrame(const int frame) { image.lastFrame = frame; }

    BOOL TestCustomFlags(const DWORD flags) const { return (custom.flags & flags) != 0; }
    float GetCustomGamma() const { return custom.gamma; }
    int CustWidth() const { return custom.width; }
    int CustHeight() const { return custom.height; }
    int GetCustomStep() const { return custom.step; }
    void SetCustomFlag(const DWORD flags) { custom.flags |= flags; }
    void ResetCustomFlag(const DWORD flags) { custom.flags &= ~flags; }
    void SetCustomGamma(const float gamma) { custom.gamma = gamma; }
    void SetCustWidth(const int width) { custom.width = width; }
    void SetCustHeight(const int height) { custom.height = height; }
    void SetCustomStep(const int step) { custom.step = step; }
    /// The custom gamma when its flag is set, else Gamma().
    float GetEffectiveGamma() const { return TestCustomFlags(BMM_CUSTOM_GAMMA) ? custom.gamma : image.gamma; }

    HWND GetUpdateWindow() const { return updateWindow; }
    void SetUpdateWindow(const HWND window) { updateWindow = window; }

    /// Copies everything but the update window.
    void CopyImageInfo(const BitmapInfo* from);

    /// The same, as values in the open chunk.
    IOResult Save(ISave* save) const { return save->WriteValues(name, device, image, custom); }
    IOResult Load(ILoad* load) { return load->ReadValues(name, device, image, custom); }

private:
    struct Image {
        int width = 640;
        int height = 480;
        int type = BMM_NO_TYPE;
        float aspect = 1.f;
        float gamma = 1.f;
        DWORD flags = 0;
        int firstFrame = 0;
        int lastFrame = 0;
    };

    struct Custom {
        DWORD flags = 0;
        float gamma = 1.f;
        int width = 320;
        int height = 200;
        int step = 1;
    };

    MSTR name;
    MSTR device;
    Image image;
    Custom custom;
    HWND updateWindow = nullptr;
};

/// Puts the frame as four digits before the extension. `result` needs room for 12 more characters than `name`.
HOST_API BOOL BMMCreateNumberedFilename(const MCHAR* name, int frame, MCHAR* result);
/// Ends a folder name with a backslash unless it has a separator there. Needs room for one more character.
HOST_API void BMMAppendSlash(MCHAR* path);
