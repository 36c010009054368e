#pragma once

// Drawing into windows and bitmaps. Every device context is backed by pixels in memory, so all of this works without a
// display and on any thread, except text, which the toolkit shapes.

#include <windows/api.h>
#include <windows/types.h>

// Painting windows

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

/// Makes the message loop send WM_PAINT, once the window is visible. The whole window is always repainted. Any thread.
WINDOWS_API BOOL InvalidateRect(HWND window, const RECT* area, BOOL erase);
/// Sends a pending WM_PAINT at once.
WINDOWS_API BOOL UpdateWindow(HWND window);
WINDOWS_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
WINDOWS_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
/// The context of a null window only serves to ask about the screen and to make compatible objects.
WINDOWS_API HDC GetDC(HWND window);
WINDOWS_API int ReleaseDC(HWND window, HDC context);

inline constexpr UINT PW_CLIENTONLY = 1;
/// Copies the client area, with its controls, into the context.
WINDOWS_API BOOL PrintWindow(HWND window, HDC target, UINT flags);

// Contexts and objects

inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
WINDOWS_API int GetDeviceCaps(HDC context, int index);

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_GRAYTEXT = 17;
WINDOWS_API COLORREF GetSysColor(int index);

WINDOWS_API HDC CreateCompatibleDC(HDC model);
WINDOWS_API BOOL DeleteDC(HDC context);
/// Answers the object of the same kind that was selected before.
WINDOWS_API HGDIOBJ SelectObject(HDC context, HGDIOBJ object);
WINDOWS_API BOOL DeleteObject(HGDIOBJ object);

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int DEFAULT_GUI_FONT = 17;
WINDOWS_API HGDIOBJ GetStockObject(int index);

inline constexpr int PS_SOLID = 0;
WINDOWS_API HPEN CreatePen(int style, int width, COLORREF color);
WINDOWS_API HBRUSH CreateSolidBrush(COLORREF color);

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr DWORD ANSI_CHARSET = 0;
inline constexpr DWORD OUT_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
inline constexpr DWORD ANTIALIASED_QUALITY = 4;
inline constexpr DWORD DEFAULT_PITCH = 0;
inline constexpr DWORD FF_MODERN = 0x30;

/// A positive height is that of a line, a negative one that of the characters. Width, angles, character set, precisions
/// and quality are the toolkit's choice.
WINDOWS_API HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                              DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                              DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName);

// Bitmaps

struct BITMAP {
    LONG bmWidth;
    LONG bmHeight;
    WORD bmBitsPixel;
};

/// Starts out black.
WINDOWS_API HBITMAP CreateCompatibleBitmap(HDC model, int width, int height);
/// Decodes the module's RT_BITMAP resource, which may be in any common image format.
WINDOWS_API HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);
/// Describes a bitmap; answers 0 for anything else.
WINDOWS_API int GetObjectW(HGDIOBJ object, int size, BITMAP* description);

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;

/// Heads a device-independent bitmap: rows of blue, green, red (and a spare byte at 32 bits), each padded to four
/// bytes, the bottom row first unless the height is negative.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

inline constexpr DWORD SRCCOPY = 0x00CC0020;
/// Stretching takes the nearest pixel.
inline constexpr int COLORONCOLOR = 3;
/// Stretching averages the pixels that it merges.
inline constexpr int HALFTONE = 4;

WINDOWS_API int SetStretchBltMode(HDC context, int mode);
WINDOWS_API BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                        DWORD operation);
WINDOWS_API BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                            int sourceWidth, int sourceHeight, DWORD operation);
/// Takes 24 and 32 bits per pixel. Answers the number of rows copied.
WINDOWS_API int StretchDIBits(HDC target, int x, int y, int width, int height, int sourceX, int sourceY,
                              int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                              DWORD operation);

// Shapes and text

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
WINDOWS_API COLORREF GetPixel(HDC context, int x, int y);
WINDOWS_API COLORREF SetPixel(HDC context, int x, int y, COLORREF color);
WINDOWS_API int FillRect(HDC context, const RECT* rect, HBRUSH brush);
/// Outlined with the selected pen and filled with the selected brush.
WINDOWS_API BOOL Rectangle(HDC context, int left, int top, int right, int bottom);

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
WINDOWS_API int SetBkMode(HDC context, int mode);
WINDOWS_API COLORREF SetBkColor(HDC context, COLORREF color);
WINDOWS_API COLORREF SetTextColor(HDC context, COLORREF color);

inline constexpr UINT DT_LEFT = 0x00;
inline constexpr UINT DT_TOP = 0x00;
inline constexpr UINT DT_CENTER = 0x01;
inline constexpr UINT DT_RIGHT = 0x02;
inline constexpr UINT DT_VCENTER = 0x04;
inline constexpr UINT DT_SINGLELINE = 0x20;
inline constexpr UINT DT_CALCRECT = 0x400;

/// A length of -1 takes the text up to its terminator. Answers the text's height; 0 off the main thread or without a
/// display.
WINDOWS_API int DrawTextW(HDC context, LPCWSTR text, int length, RECT* rect, UINT format);
