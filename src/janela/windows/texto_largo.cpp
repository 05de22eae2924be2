/*
 * Converts text between UTF-8 and UTF-16 with the Windows API, calling it once to measure and once
 * to fill.
 */
#include "janela/windows/texto_largo.hpp"

#include <windows.h>

std::wstring largo(std::string_view utf8) {
    // The API treats a zero length as an error, so empty text returns early.
    if (utf8.empty()) return {};
    int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

std::string estreito(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    // The explicit length leaves no terminator in the count.
    int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr,
                                  0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), s.data(), n,
                          nullptr, nullptr);
    return s;
}
