// "Set Dues for all Golfers": the form over DuesForm with its progress control.
#pragma once
#include "program/dues.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace bw::app {

struct AppContext;
class Working;

class DuesWindow : public QDialog {
    Q_OBJECT
  public:
    DuesWindow(AppContext& ctx, QWidget* parent = nullptr);

  public slots:
    void accept() override; // OK: asks, assigns, reports, closes

  private:
    AppContext& ctx_;
    DuesForm form_;
    QLineEdit* amountBox_;
    QLineEdit* dateBox_;
    QRadioButton *addOption_, *resetOption_;
    QCheckBox* clearNotes_;
    Working* working_;
};

} // namespace bw::app
