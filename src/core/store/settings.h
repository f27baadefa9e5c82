// Settings documents: small XML files of one root element with one child element
// per setting, read and written by path ("*" is the root whatever its name).
#pragma once
#include "common/asker.h"
#include "common/dates.h"
#include "common/program_env.h"

#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace bw {

class XMLClass {
  public:
    XMLClass();
    ~XMLClass(); // saves an unsaved change
    XMLClass(const XMLClass&) = delete;
    XMLClass& operator=(const XMLClass&) = delete;

    // Saves any unsaved change, remembers the path and loads the file. True when it
    // was read and parsed; otherwise the document is empty.
    bool OpenFile(const std::string& fullPathAndFileName);
    // Saves any unsaved change, remembers the path and replaces the document with
    // <?xml version="1.0"?> followed by xmlInitialization; marks it changed.
    bool NewFile(const std::string& fullPathAndFileName, const std::string& xmlInitialization);
    // Writes the document (whole file, never half written) when it holds a change.
    // False when a write was needed and failed.
    bool SaveFile();
    // When true, every change first reloads the file and is saved right after.
    void FileSharing(bool on) { fileSharing_ = on; }

    // The text of path + "/" + node; empty when absent. An empty path means the last
    // path used.
    std::string data(const std::string& path, const std::string& node);
    // Sets the text of path + "/" + node (value trimmed). An absent node with a
    // non-empty value is appended as the last child of path's element.
    void setData(const std::string& path, const std::string& node, const std::string& value);
    void setData(const std::string& path, const std::string& node, Date value);

    bool changed() const { return changed_; }
    const std::string& fileName() const { return fileName_; }
    // The document as it would be saved.
    std::string xml() const;

  private:
    bool parse(const std::string& text, pugi::xml_document& into) const;
    std::unique_ptr<pugi::xml_document> doc_;
    std::string fileName_;
    std::string lastPath_;
    bool changed_ = false;
    bool fileSharing_ = false;
};

// The three documents of a run.
class Settings {
  public:
    std::unique_ptr<XMLClass> GlobalSettings, ProgramSettings, DataSettings;

    // Opens GlobalMachineConfig.xml (AppFolder), then, when code is not empty,
    // code + "MachineConfig.xml" (AppFolder) and code + "DataConfig.xml"
    // (DataFolder). A missing or unreadable document is rebuilt empty with the
    // notice missingSettingsMessage (title "Notice", error icon) shown through
    // asker (none: rebuilt quietly); an unreadable one is first copied to its
    // name + ".bad". Every document is opened with FileSharing on.
    void LoadSettings(const ProgramEnv& env, const std::string& code, Asker* asker = nullptr);
    // Releases the documents; each saves an unsaved change.
    void ReleaseSettings();

    // "fontsheet" and "fontlabel" of GlobalSettings, "MS Sans Serif" when blank.
    std::string sheetFontName() const;
    std::string labelFontName() const;
};

std::string missingSettingsMessage(const std::string& fullFileName);

} // namespace bw
