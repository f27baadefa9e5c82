// "Website Setup": the choice of the three website packages, stored in
// "websitetool" when the window closes with one selected.
#pragma once
#include <QDialog>

class QRadioButton;

namespace bw::app {

struct AppContext;

class WebsiteSetupWindow : public QDialog {
    Q_OBJECT
  public:
    WebsiteSetupWindow(AppContext& ctx, QWidget* parent = nullptr);
    // Option i (0 Gold, 1 Silver, 2 Bronze).
    QRadioButton* option(int i) const { return options_[i]; }

    void done(int result) override;

  private:
    AppContext& ctx_;
    QRadioButton* options_[3] = {};
};

} // namespace bw::app
