// The per-type settings file of the import: AppFolder + "XML/" + type + ".imp",
// one value per line in the comma-and-quotes form.
#pragma once
#include "common/program_env.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Qualifier list texts as stored on line 5.
inline constexpr const char* kQualifierDoubleText = "''"; // stands for the double quote
inline constexpr const char* kQualifierSingleText = "'";
inline constexpr const char* kQualifierNoneText = "(None)";
// The qualifier character of a list text; 0 for "(None)" and unknown texts.
char qualifierChar(std::string_view text);

struct ImportSettings {
    std::string destination;         // line 1: the roster window's destination text
    std::string filePath;            // line 2
    int startRow = 1;                // line 3, at least 1
    int delimiter = -1;              // line 4: 0 comma, 1 tab, 2 space, 3 semicolon; -1 none chosen
    std::string qualifier;           // line 5: one of the qualifier texts; empty when none chosen
    std::vector<std::string> fields; // lines 6 on: the field of each data column
};

// True when an import type can name a settings file: not empty, at most 64
// characters, letters, digits, "_" and "-" only (so it never leaves the folder).
bool isSafeImportType(std::string_view type);
// The settings file of a type; empty when the type is not safe.
std::string importSettingsPath(const ProgramEnv& env, std::string_view type);

// Reads a settings file; values that are missing or unreadable keep their defaults.
// Empty when the file cannot be read.
std::optional<ImportSettings> readImportSettings(const std::string& path);
// The file's text.
std::string importSettingsText(const ImportSettings& settings);
// Writes the whole file in one safe step (creating the folder); false on failure.
bool writeImportSettings(const std::string& path, const ImportSettings& settings);

} // namespace bw
