// Conversions between the UTF-8 the command-line tool works in and the system's UTF-16 and
// code pages.
#pragma once

#include <string>

// Code page 65001 is UTF-8; 0 (CP_ACP) the ANSI code page.
std::wstring wide_of(unsigned code_page, const std::string& bytes);
std::string utf8_of(const std::wstring& wide);
