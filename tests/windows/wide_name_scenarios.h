// Drops as Explorer makes them, with wide paths: the tool must open the very file dropped,
// also where the ANSI code page cannot spell its name.
#pragma once

#include "check.h"
#include "scenarios.h"

void name_outside_code_page(const Environment& environment, Check& check);
void name_with_look_alike(const Environment& environment, Check& check);
void long_wide_path(const Environment& environment, Check& check);
void held_file_stays_put(const Environment& environment, Check& check);
void name_in_code_page(const Environment& environment, Check& check);
