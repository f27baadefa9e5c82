// Shared by the window tests: a launcher that starts nothing and remembers what it
// was asked to start or open.
#pragma once
#include "widgets/launcher.h"

#include <QString>
#include <QStringList>

class NoLauncher : public bw::app::Launcher {
  public:
    bool start(const QString& program, const QStringList& arguments) override {
        started << program + " " + arguments.join(' ');
        return false;
    }
    bool available(const QString&) const override { return false; }
    bool openUrl(const QString& url) override {
        started << url;
        return true;
    }
    QStringList started;
};
