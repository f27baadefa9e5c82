// "Golf Course Library": the live courses, with Add, Edit and Delete. Closing it
// rebuilds the three course index files from the list.
#pragma once
#include <QDialog>

class QPushButton;
class QTableWidget;

namespace bw::app {

struct AppContext;
class CourseEditor;

class CourseLibraryWindow : public QDialog {
    Q_OBJECT
  public:
    CourseLibraryWindow(AppContext& ctx, QWidget* parent = nullptr);

    QTableWidget* list() const { return list_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* deleteButton() const { return delete_; }
    // The course editor while it is open (for tests driving it).
    CourseEditor* courseEditor() const { return editor_; }

  public slots:
    void addCourse();
    void editCourse();
    void deleteCourse();
    void done(int result) override; // every way of closing: the index files are rebuilt

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void fillList(int selectNumber = 0);
    int activeCourse() const;
    void openEditor(int number);

    AppContext& ctx_;
    QTableWidget* list_;
    QPushButton *add_, *edit_, *delete_;
    CourseEditor* editor_ = nullptr;
};

} // namespace bw::app
