// Texts of the import wizard's windows, for the windows that collect the choices.
#pragma once

namespace bw {

inline constexpr const char* kSelectRosterText = "Select a roster to transfer golfers to.";
inline constexpr const char* kSelectFileText = "You must select a file to import";
inline constexpr const char* kCancelQuestionText = "Are you sure you want to cancel?";
inline constexpr const char* kCancelQuestionTitle = "Cancel?";
inline constexpr const char* kNoImportQuestionText = "Set all columns to NO IMPORT?";
// Shown after a finished import.
inline constexpr const char* kTransferCompleteText =
    "Transfer Complete.  You must restart the program for the transfer to take effect.  Click OK "
    "then Close button to exit.";
inline constexpr const char* kGetFileTitle = "Get file to import";
// Pairs of description and pattern separated by "|".
inline constexpr const char* kGetFileFilter =
    "All files (*.*)|*.*|Delimited (*.txt)|*.txt|Excel Comma Separated Value (*.csv)|*.csv";
// The progress title parseDelimitedText shows while it reads rows.
inline constexpr const char* kGetRecordStatus = "Get record";
// The progress title Importer::run shows while it writes rows.
inline constexpr const char* kImportStatus = "Import";

} // namespace bw
