// Windows-1252, the code page the window's texts and the name field are in where no system
// code page says otherwise. One table for the window layer and the command-line tool.
#pragma once

// The character the byte stands for: every byte has its own; the five bytes the code page
// leaves undefined stand for the C1 controls of the same value.
char32_t windows_1252_character(unsigned char byte);

// The byte that stands for the character; false when the code page cannot hold it.
bool windows_1252_byte(char32_t character, unsigned char* byte);
