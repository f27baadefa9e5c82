// Handing views and reports to the website tools and the report editor as page
// file sets: the save window, the "working" hand-over page, and the main window's
// two commands. The custom and standard report windows call saveForWebsite and
// sendToEditor with their own page properties.
#pragma once
#ifndef Q_MOC_RUN
#include "web/page_files.h"
#endif

namespace bw {
class CustomReport;
}

#include <QString>

class QWidget;

namespace bw::app {

struct AppContext;
class MainWindow;

// Fresh page properties for the pages folder AppFolder + "FRData/": program "BW",
// the given type ("REPORT/VIEW" or "Text"), name and detail line.
bw::PageProperties webPageProperties(AppContext& ctx, const std::string& type,
                                     const std::string& name, const std::string& detail);

// The save window over properties (Action 1); true when a page was saved.
bool saveForWebsite(AppContext& ctx, QWidget* parent, const bw::PageProperties& properties);

// Writes the hand-over page "working" in properties.DataPath and starts the
// editor with it. Without the editor the page's body opens in the desktop's own
// program (an HTML export beside the page, or the text body), and when that cannot
// be done either: "Editor is not available.".
void sendToEditor(AppContext& ctx, QWidget* parent, bw::PageProperties properties);

// "&Save current 'view' for display on website..." and "Send current 'view' to
// Editor..." of the main window.
void saveViewForWebsite(AppContext& ctx, MainWindow& main);
void sendViewToEditor(AppContext& ctx, MainWindow& main);

// The custom reports window's "Send current 'report' to Editor..." and "&Save
// current Report for display on website...": its title block and report grid.
void sendCustomReportToEditor(AppContext& ctx, QWidget* parent, const bw::CustomReport& report);
void saveCustomReportForWebsite(AppContext& ctx, QWidget* parent, const bw::CustomReport& report);

} // namespace bw::app
