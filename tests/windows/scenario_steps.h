// The steps the end-to-end scenarios are made of: the sample file, the tool's controls, and
// checks of its boxes, texts and file bytes.
#pragma once

#include <string>

#include "check.h"
#include "scenarios.h"
#include "support/wlp_bytes.h"
#include "tool_process.h"

constexpr int kWriteId = 0;
constexpr int kPanoramaNameId = 1;
constexpr int kSunPositionId = 2;
constexpr int kSunElevationId = 3;
constexpr int kStartPositionId = 4;
constexpr int kSizingFactorId = 5;
constexpr int kUnusedId = 9;
constexpr int kHelpId = 10;

// The edits that hold the five fields, in field order.
constexpr int kFieldEditIds[] = {kSunPositionId, kSunElevationId, kPanoramaNameId, kStartPositionId,
                                 kSizingFactorId};

// 1 rad shows 57, 0.5 rad 28; the start position and sizing factor show three decimals.
extern const WlpFields kSampleFields;
extern const char* const kSampleTexts[];
// The edits of a good write, and the bytes the sample file holds after it.
extern const char* const kEditedTexts[];
Bytes edited_sample();

// The five edits' texts, joined by " | ".
std::string field_texts(const ToolProcess& tool);
std::string joined(const char* const texts[5]);
void set_fields(const ToolProcess& tool, const char* const texts[5]);

// Waits for one box, checks caption and text, and presses OK.
void expect_box(const ToolProcess& tool, Check& check, const std::string& caption,
                const std::string& text, const std::string& after);

// Waits until everything posted to the tool before has been handled, and no box is up.
void settle(const ToolProcess& tool, Check& check, const std::string& after);

void expect_clean_exit(ToolProcess& tool, Check& check);
void expect_file(Check& check, const std::string& path, const Bytes& expected,
                 const std::string& when);

bool start(ToolProcess& tool, Check& check, const Environment& environment);

// Starts the tool with the sample file dropped and shown.
bool start_with_sample(ToolProcess& tool, Check& check, const Environment& environment,
                       const std::string& path);
