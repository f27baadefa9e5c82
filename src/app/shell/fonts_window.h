// "Font Setup": the two program fonts, the view font ("fontsheet") and the label
// font ("fontlabel"), each stored in the settings as soon as it is chosen.
#pragma once
#include <QDialog>

class QLabel;

namespace bw::app {

struct AppContext;

class FontsWindow : public QDialog {
    Q_OBJECT
  public:
    FontsWindow(AppContext& ctx, QWidget* parent = nullptr);

    // Stores name as the view font ("fontsheet") or the label font ("fontlabel")
    // and shows it; what the font dialog's choice goes through.
    void setViewFont(const QString& name);
    void setLabelFont(const QString& name);
    QString viewFontName() const;
    QString labelFontName() const;

  public slots:
    void chooseViewFont();
    void chooseLabelFont();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void choose(QLabel* label, const char* key);
    void store(QLabel* label, const char* key, const QString& name);
    void showFont(QLabel* label, const QString& name);

    AppContext& ctx_;
    QLabel *viewFont_, *labelFont_;
};

} // namespace bw::app
