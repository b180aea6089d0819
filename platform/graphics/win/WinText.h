// Text between the graphics layer (UTF-8) and the Windows calls (UTF-16).
#pragma once

#include <string>

std::wstring WidenUtf8(const std::string& utf8);
std::string NarrowToUtf8(const std::wstring& wide);
