#pragma once

// The platform's basic types, with the widths that they have on 64-bit Windows.

#include <cstddef>
#include <cstdint>

// Calling conventions mean nothing on 64-bit targets, but code written for the platform spells them out.
#define CALLBACK
#define WINAPI

// GLib and others define the same two macros under the same guard.
#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

using BOOL = int;
using BYTE = std::uint8_t;
using UBYTE = std::uint8_t;
using WORD = std::uint16_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT = int;
using UINT = unsigned;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORDLONG = std::uint64_t;
using SIZE_T = std::size_t;

using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = LONG;
using ATOM = WORD;

using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPVOID = void*;
using LPCVOID = const void*;

/// A kernel object: a file, a process, a thread, an event.
using HANDLE = void*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(INT_PTR{-1});

// Each other kind of handle is a type of its own, so that they cannot be mixed up.
using HWND = struct WindowHandle*;
using HINSTANCE = struct ModuleHandle*;
using HMODULE = HINSTANCE;
using HMENU = struct MenuHandle*;
using HDC = struct DeviceContextHandle*;
using HBITMAP = struct BitmapHandle*;
using HBRUSH = struct BrushHandle*;
using HPEN = struct PenHandle*;
using HFONT = struct FontHandle*;
using HICON = struct IconHandle*;
using HCURSOR = HICON;
using HDROP = struct DropHandle*;
using HIMAGELIST = struct ImageListHandle*;
using HGDIOBJ = void*;
using HGLOBAL = void*;

inline constexpr int MAX_PATH = 260;
inline constexpr DWORD INFINITE = 0xFFFFFFFF;

struct POINT {
    LONG x;
    LONG y;

    bool operator==(const POINT&) const = default;
};

struct SIZE {
    LONG cx;
    LONG cy;

    bool operator==(const SIZE&) const = default;
};

/// The right and bottom edges lie outside the rectangle.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;

    bool operator==(const RECT&) const = default;
};

constexpr WORD LOWORD(const ULONG_PTR value) {
    return static_cast<WORD>(value);
}
constexpr WORD HIWORD(const ULONG_PTR value) {
    return static_cast<WORD>(value >> 16);
}
constexpr DWORD MAKELONG(const int low, const int high) {
    return static_cast<WORD>(low) | static_cast<DWORD>(static_cast<WORD>(high)) << 16;
}
constexpr WPARAM MAKEWPARAM(const int low, const int high) {
    return MAKELONG(low, high);
}
constexpr LPARAM MAKELPARAM(const int low, const int high) {
    return MAKELONG(low, high);
}
constexpr int GET_X_LPARAM(const LPARAM value) {
    return static_cast<SHORT>(LOWORD(value));
}
constexpr int GET_Y_LPARAM(const LPARAM value) {
    return static_cast<SHORT>(HIWORD(value));
}

/// A colour as 0x00BBGGRR.
using COLORREF = DWORD;

constexpr COLORREF RGB(const int red, const int green, const int blue) {
    return static_cast<BYTE>(red) | static_cast<BYTE>(green) << 8 | static_cast<BYTE>(blue) << 16;
}
constexpr BYTE GetRValue(const COLORREF color) {
    return static_cast<BYTE>(color);
}
constexpr BYTE GetGValue(const COLORREF color) {
    return static_cast<BYTE>(color >> 8);
}
constexpr BYTE GetBValue(const COLORREF color) {
    return static_cast<BYTE>(color >> 16);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

constexpr bool SUCCEEDED(const HRESULT result) {
    return result >= 0;
}
constexpr bool FAILED(const HRESULT result) {
    return result < 0;
}

/// A resource's number in the place of its name.
inline LPCWSTR MAKEINTRESOURCE(const int id) {
    return reinterpret_cast<LPCWSTR>(ULONG_PTR{static_cast<WORD>(id)});
}
inline bool IS_INTRESOURCE(const LPCWSTR name) {
    return reinterpret_cast<ULONG_PTR>(name) >> 16 == 0;
}
