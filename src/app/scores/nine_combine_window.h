// Combining two nine-hole rounds into one 18-hole score marked "C", or keeping a
// first nine waiting until the second is played (NineCombineModel).
#pragma once
#include "shell/app_context.h"
#ifndef Q_MOC_RUN // moc cannot parse the standard library's C++20 headers
#include "scores/nine_combine_model.h"
#endif

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace bw::app {

class DateBox;
class RatingBox;
class SlopeBox;

class NineCombineWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kHelpContext = 10008;

    // One frame's widgets (first or second nine).
    struct FrameBoxes {
        QComboBox* course = nullptr;
        QComboBox* tee = nullptr;
        QStackedWidget* ratingStack = nullptr;
        QStackedWidget* slopeStack = nullptr;
        QLabel* ratingLabel = nullptr;
        QLabel* slopeLabel = nullptr;
        RatingBox* rating = nullptr;
        SlopeBox* slope = nullptr;
        QLineEdit* score = nullptr;
    };

    explicit NineCombineWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~NineCombineWindow() override;

    // Shows the window over the store's current golfer; true when something was
    // stored (a combined score or a waiting first nine).
    bool run();
    void openModeless();

    bw::NineCombineModel& model() { return model_; }
    const FrameBoxes& frameBoxes(int frame) const { return frame == 2 ? second_ : first_; }
    QLineEdit* dateBox() const;

  public slots:
    // Cancel, Escape, "-" or closing the window: nothing is saved.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildFrame(const QString& title, FrameBoxes& f, bool withDate);
    bool refusedOnWhs();
    void prepare();
    void showFrame(int frame);
    void showTee(int frame);
    void pickCourse(int frame, int index);
    void pickTee(int frame, int index);
    void leaveSlope(int frame);
    void readBoxes();
    void focusModel();
    void save();
    int frameOf(QObject* widget) const;

    AppContext& ctx_;
    bw::NineCombineModel model_;
    bool filling_ = false;
    bool saved_ = false;
    QLabel* golfer_ = nullptr;
    FrameBoxes first_, second_;
    DateBox* dateBox_ = nullptr;
};

} // namespace bw::app
