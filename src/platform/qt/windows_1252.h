// Window texts are bytes in Windows-1252, the code page of the Win32 "A" functions.
#pragma once

#include <QString>
#include <string>

// The characters the bytes stand for; every byte 0x01..0xFF has its own character, and the
// five bytes the code page leaves undefined stand for the C1 controls of the same value.
QString from_windows_1252(const std::string& bytes);

// The bytes of the text; each character the code page cannot hold becomes one '?'.
std::string to_windows_1252(const QString& text);
