#pragma once

#include <host/bitmap.h>

/// BitmapIO::Capability
inline constexpr int BMMIO_READER = 1 << 0;
inline constexpr int BMMIO_WRITER = 1 << 1;
inline constexpr int BMMIO_EXTENSION = 1 << 2;
inline constexpr int BMMIO_CONTROLWRITE = 1 << 30; ///< ShowControl offers settings for writing.

/// An image-format plug-in (BMM_IO_CLASS_ID). One object serves one load or one open output.
class HOST_API BitmapIO {
public:
    BitmapInfo bi;

    virtual ~BitmapIO() = default;

    virtual int ExtCount() = 0;
    /// Without the dot.
    virtual const MCHAR* Ext(int index) = 0;
    /// Also the device name in a BitmapInfo.
    virtual const MCHAR* LongDesc() = 0;
    virtual const MCHAR* ShortDesc() = 0;
    virtual const MCHAR* AuthorName() = 0;
    virtual const MCHAR* CopyrightMessage() = 0;
    virtual unsigned Version() = 0;
    virtual int Capability() = 0;
    virtual void ShowAbout(HWND parent) = 0;
    /// The settings dialog. False when it was cancelled.
    virtual BOOL ShowControl(HWND /*parent*/, DWORD /*capability*/) { return TRUE; }

    /// The settings as bytes: their number, and the way in and out.
    virtual DWORD EvaluateConfigure() = 0;
    virtual BOOL LoadConfigure(void* data, DWORD size) = 0;
    virtual BOOL SaveConfigure(void* data) = 0;
    /// The settings in the format's configuration file, which the host also reads before it opens an output.
    virtual BOOL ReadCfg();
    virtual void WriteCfg();

    virtual BMMRES GetImageInfo(BitmapInfo* info) = 0;
    /// Answers the new storage, which `bitmap` then owns, or null with `status` set.
    virtual BitmapStorage* Load(BitmapInfo* info, Bitmap* bitmap, BMMRES* status) = 0;
    virtual BMMRES OpenOutput(BitmapInfo* info, Bitmap* bitmap);
    virtual BMMRES Write(int frame);
    virtual int Close(int /*flag*/) { return TRUE; }

    int OpenMode() const { return openMode; }

    /// These report a failure in the log. They answer the code, or BMMRES_ERRORTAKENCARE for a text.
    static BMMRES ProcessImageIOError(BitmapInfo* info, int code);
    static BMMRES ProcessImageIOError(BitmapInfo* info, const MCHAR* text);

protected:
    Bitmap* map = nullptr;
    int openMode = BMM_NOT_OPEN;
};
