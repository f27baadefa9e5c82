// The golfer editor ("Golfer Information"): adds a golfer, edits every field of
// one, or deletes one after its question. The rules (ID checks, typed index and
// handicap, e-mail check, payments) are GolferEditorModel's.
#pragma once
#include "shell/app_context.h"
#ifndef Q_MOC_RUN // moc cannot parse the standard library's C++20 headers
#include "scores/golfer_editor_model.h"
#endif
#include "widgets/entry_boxes.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace bw::app {

class TypedTexts;

class GolferEditor : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kHelpContext = 10004;

    explicit GolferEditor(AppContext& ctx, QWidget* parent = nullptr);
    ~GolferEditor() override;

    // Opens the editor on slot for action (for an add, the free slot chosen by the
    // caller); indexFocus starts in the index box. A delete only asks its question.
    // Returns the action as the caller reads it back ("Cancel" when nothing changed).
    bw::GolferAction run(bw::GolferAction action, int slot, bool indexFocus = false);
    // Opens the editor without waiting (for screenshots); false when it cannot open.
    bool openModeless(bw::GolferAction action, int slot);

    bw::GolferEditorModel& model() { return model_; }
    QLineEdit* idBox() const { return idBox_; }
    QLineEdit* firstNameBox() const { return firstName_; }
    QLineEdit* lastNameBox() const { return lastName_; }
    QLineEdit* emailBox() const { return email_; }
    QLineEdit* indexBox() const { return indexBox_; }
    QLineEdit* handicapBox() const { return hcpBox_; }
    QLineEdit* paymentBox() const { return payment_; }
    QLineEdit* amountDueBox() const { return amountDue_; }
    QLineEdit* dueDateBox() const { return dueDate_; }
    QLabel* indexLabel() const { return indexLabel_; }
    QLabel* mdIdLabel() const { return mdId_; }
    QPushButton* explainButton() const { return explain_; }
    // World Handicap System rosters only.
    QLabel* lowIndexLabel() const { return whsLow_; }
    QLabel* capLabel() const { return whsCap_; }
    QLineEdit* startIndexBox() const { return startIndex_; }
    QLineEdit* startDateBox() const { return startDate_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool prepare(bw::GolferAction action, int slot, bool indexFocus);
    QWidget* buildGeneral();
    QWidget* buildAddresses();
    QWidget* buildDues();
    QWidget* buildComments();
    QLineEdit* textBox(int maxLength, std::function<std::string&(bw::GolferRecord&)> field);
    void showModel();
    void readBoxes(TypedTexts& typed);
    void showWhs();
    bool readWhs();
    void focusModel();
    bool save();
    void emailCommand(int which);

    AppContext& ctx_;
    bw::GolferEditorModel model_;
    QPushButton* explain_ = nullptr;
    int explainSlot_ = 0;
    std::string emailShown_;

    // Text boxes bound to a text field of the record.
    struct TextBinding {
        QLineEdit* box;
        std::function<std::string&(bw::GolferRecord&)> field;
    };
    std::vector<TextBinding> texts_;
    // Money and date boxes bound to the record.
    struct MoneyBinding {
        CurrBox* box;
        int64_t bw::GolferRecord::*field;
    };
    struct DateBinding {
        QLineEdit* box;
        bw::Date bw::GolferRecord::*field;
    };
    std::vector<MoneyBinding> money_;
    std::vector<DateBinding> dates_;

    QTabWidget* tabs_ = nullptr;
    QCheckBox* print_ = nullptr;
    QLineEdit* idBox_ = nullptr;
    QLabel* mdId_ = nullptr;
    QLineEdit* firstName_ = nullptr;
    QLineEdit* lastName_ = nullptr;
    QLineEdit* email_ = nullptr;
    QRadioButton* male_ = nullptr;
    QRadioButton* female_ = nullptr;
    QLabel* indexLabel_ = nullptr;
    IndexBox* indexBox_ = nullptr;
    QLabel* indexInfo_ = nullptr;
    HcpBox* hcpBox_ = nullptr;
    QLabel* hcpInfo_ = nullptr;
    QLabel* indexHistoryLabel_ = nullptr;
    IndexBox* indexHistory_ = nullptr;
    HcpBox* hcpHistory_ = nullptr;
    // Typed by the user since the golfer was shown (the program's own texts, such
    // as a stale "*", are kept as they are).
    bool indexTyped_ = false;
    bool hcpTyped_ = false;
    QList<QWidget*> whsWidgets_;
    QLabel* whsLow_ = nullptr;
    QLabel* whsCap_ = nullptr;
    QLineEdit* startIndex_ = nullptr;
    QLineEdit* startDate_ = nullptr;
    QComboBox* flight_ = nullptr;
    QComboBox* group_ = nullptr;
    CurrBox* payment_ = nullptr;
    CurrBox* amountDue_ = nullptr;
    QLineEdit* dueDate_ = nullptr;
    QList<QLabel*> miscLabels_;
    QPlainTextEdit* comments_ = nullptr;
    QCheckBox* webAccess_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLabel* webMdId_ = nullptr;
    QLabel* guid_ = nullptr;
};

} // namespace bw::app
