#pragma once
// UTF-8 (o programa, a página) de e para UTF-16 (as APIs do Windows).
#include <string>
#include <string_view>

std::wstring largo(std::string_view utf8);
std::string estreito(std::wstring_view utf16);
