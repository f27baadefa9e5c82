/*
 * Keeps settings in XML documents read through pugixml. XMLClass binds one document to a file name
 * with a changed_ flag: data and setData find a value by the XPath path + "/" + node, converting
 * between the engine's Windows-1252 texts and UTF-8, and SaveFile writes only when something
 * changed. With file sharing on, each setData first saves and rereads the file, then saves again.
 * Settings opens the global, program and data documents, rebuilding each one that is missing or
 * does not parse.
 */
#include "store/settings.h"

#include "common/files.h"
#include "common/text.h"

#include <pugixml.hpp>

#include <cctype>
#include <sstream>

namespace bw {
namespace {

// Whitespace-only text and the XML declaration are kept, so a document written back keeps them.
constexpr unsigned kParseFlags =
    pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration;

// An element name we can write without producing a document that no longer parses.
bool isElementName(const std::string& name) {
    // The first character must be a letter or "_", the rest letters, digits, "_", "-" or ".";
    // "1font" or "font size" is refused.
    if (name.empty()) return false;
    auto first = static_cast<unsigned char>(name[0]);
    if (!(std::isalpha(first) || first == '_')) return false;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '_' || c == '-' || c == '.')) return false;
    }
    return true;
}

// The text of a node and its descendants, as the document object model gives it.
std::string nodeText(const pugi::xml_node& n) {
    // Text and CDATA of all descendants are joined in document order: <a>x<b>y</b></a> gives "xy".
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return n.value();
    std::string out;
    for (const auto& child : n.children())
        out += nodeText(child);
    return out;
}

pugi::xpath_node selectNode(const pugi::xml_document& doc, const std::string& expr) {
    try {
        // An expression pugixml rejects gives an empty result instead of an exception, so data
        // returns "" and setData changes nothing.
        return doc.select_node(expr.c_str());
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

std::string missingSettingsMessage(const std::string& fullFileName) {
    return "Important data file (" + fullFileName +
           ") is missing or corrupt!  The software rebuilt an empty file to work with.";
}

XMLClass::XMLClass() : doc_(std::make_unique<pugi::xml_document>()) {}

// Pending changes are written on destruction; the result of that write is not seen by anyone.
XMLClass::~XMLClass() {
    SaveFile();
}

bool XMLClass::parse(const std::string& text, pugi::xml_document& into) const {
    pugi::xml_parse_result r = into.load_buffer(text.data(), text.size(), kParseFlags);
    // A document without a root element counts as a failed parse, so an empty file does not open.
    return r && into.document_element();
}

bool XMLClass::OpenFile(const std::string& fullPathAndFileName) {
    // Pending changes of the previous file are written before fileName_ is switched.
    SaveFile();
    changed_ = false;
    fileName_ = fullPathAndFileName;
    auto text = readWholeFile(fullPathAndFileName);
    auto loaded = std::make_unique<pugi::xml_document>();
    if (text && parse(*text, *loaded)) {
        doc_ = std::move(loaded);
        return true;
    }
    doc_ = std::make_unique<pugi::xml_document>();
    return false;
}

bool XMLClass::NewFile(const std::string& fullPathAndFileName,
                       const std::string& xmlInitialization) {
    SaveFile();
    fileName_ = fullPathAndFileName;
    doc_ = std::make_unique<pugi::xml_document>();
    parse("<?xml version=\"1.0\"?>" + xmlInitialization, *doc_);
    // Marked changed so that the next SaveFile writes the new document even when nothing is set.
    changed_ = true;
    return true;
}

std::string XMLClass::xml() const {
    std::ostringstream out;
    doc_->save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

bool XMLClass::SaveFile() {
    if (!changed_) return true;
    changed_ = false;
    std::string text = xml();
    // Empty text or no file name counts as success without writing.
    if (trim(text).empty() || fileName_.empty()) return true;
    return writeWholeFile(fileName_, text);
}

std::string XMLClass::data(const std::string& path, const std::string& node) {
    // An empty path reuses the one from the previous call: data("/cfg", "a") then data("", "b")
    // reads /cfg/b.
    const std::string& p = path.empty() ? lastPath_ : path;
    lastPath_ = p;
    pugi::xpath_node found = selectNode(*doc_, p + "/" + node);
    // Documents are UTF-8; the engine's texts are Windows-1252.
    if (found.attribute()) return utf8ToCp1252(found.attribute().value());
    if (found.node()) return utf8ToCp1252(nodeText(found.node()));
    return "";
}

void XMLClass::setData(const std::string& path, const std::string& node, const std::string& value) {
    std::string p = path.empty() ? lastPath_ : path;
    if (fileSharing_ && !fileName_.empty()) {
        // Pick up what another program wrote since; when the file cannot be read,
        // carry on with the document in memory (it is written back below).
        SaveFile();
        auto text = readWholeFile(fileName_);
        auto loaded = std::make_unique<pugi::xml_document>();
        if (text && parse(*text, *loaded)) doc_ = std::move(loaded);
    }
    // The trimmed, converted value is compared with what is stored, so setting the same text
    // leaves changed_ false.
    std::string v = cp1252ToUtf8(trim(value));
    pugi::xpath_node found = selectNode(*doc_, p + "/" + node);
    if (found.attribute()) {
        if (v != found.attribute().value()) {
            found.attribute().set_value(v.c_str());
            changed_ = true;
        }
    } else if (found.node()) {
        pugi::xml_node n = found.node();
        if (nodeText(n) != v) {
            // All children go, child elements included, so the node ends up holding only the new
            // text, or nothing for an empty value.
            while (n.first_child())
                n.remove_child(n.first_child());
            if (!v.empty()) n.append_child(pugi::node_pcdata).set_value(v.c_str());
            changed_ = true;
        }
    } else if (!v.empty() && isElementName(node)) {
        pugi::xml_node parent = selectNode(*doc_, p).node();
        if (parent && parent.type() == pugi::node_element) {
            parent.append_child(node.c_str()).append_child(pugi::node_pcdata).set_value(v.c_str());
            changed_ = true;
        }
    }
    // With sharing, each change reaches the file at once.
    if (fileSharing_) SaveFile();
    lastPath_ = p;
}

void XMLClass::setData(const std::string& path, const std::string& node, Date value) {
    setData(path, node, StampText(value));
}

// ---- the program's three documents ----------------------------------------------

namespace {

std::unique_ptr<XMLClass> openOrRebuild(const std::string& file, const std::string& root,
                                        Asker* asker) {
    auto doc = std::make_unique<XMLClass>();
    if (!doc->OpenFile(file)) {
        if (asker)
            asker->show(Message::notice("Notice", missingSettingsMessage(file), Icon::Critical));
        // An unreadable document is kept beside the rebuilt one, so a hand edit that
        // broke it loses no setting.
        if (auto old = readWholeFile(file); old && !old->empty())
            writeWholeFile(file + ".bad", *old);
        // The rebuilt document, holding only the root element, is written at once so the file
        // exists again.
        doc->NewFile(file, root);
        doc->SaveFile();
    }
    doc->FileSharing(true);
    return doc;
}

std::string fontOrDefault(const std::unique_ptr<XMLClass>& doc, const char* key) {
    // The path "*" finds the key under the root element whatever its name; a missing document or
    // empty text gives the default font.
    std::string name = doc ? trim(doc->data("*", key)) : "";
    return name.empty() ? "MS Sans Serif" : name;
}

} // namespace

void Settings::LoadSettings(const ProgramEnv& env, const std::string& code, Asker* asker) {
    GlobalSettings =
        openOrRebuild(env.AppFolder + "GlobalMachineConfig.xml", "<globalmachineconfig/>", asker);
    // An empty code loads only the global document and leaves ProgramSettings and DataSettings as
    // they were.
    if (code.empty()) return;
    ProgramSettings =
        openOrRebuild(env.AppFolder + code + "MachineConfig.xml", "<memachineconfig/>", asker);
    DataSettings =
        openOrRebuild(env.DataFolder + code + "DataConfig.xml", "<medataconfig/>", asker);
}

void Settings::ReleaseSettings() {
    // Destroying each XMLClass saves its pending changes.
    GlobalSettings.reset();
    ProgramSettings.reset();
    DataSettings.reset();
}

std::string Settings::sheetFontName() const {
    return fontOrDefault(GlobalSettings, "fontsheet");
}
std::string Settings::labelFontName() const {
    return fontOrDefault(GlobalSettings, "fontlabel");
}

} // namespace bw
