// "Set Dues for all Golfers": the form over DuesForm with its progress control.
#pragma once
#include "program/dues.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace bw::app {

struct AppContext;
class Working;

class DuesWindow : public QDialog {
    Q_OBJECT
  public:
    DuesWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The amount typed, in ten-thousandths (whole cents); nullopt when it is not a
    // money amount within -99999.99 .. 999999.99.
    std::optional<int64_t> amount() const;

  public slots:
    void accept() override; // OK: asks, assigns, reports, closes

  private:
    AppContext& ctx_;
    DuesForm form_;
    QLineEdit* amountBox_;
    QDateEdit* dateBox_;
    QRadioButton *addOption_, *resetOption_;
    QCheckBox* clearNotes_;
    Working* working_;
};

} // namespace bw::app
