// frmLexivault: the standalone knowledge manager's one window. The system lessons and the
// starts-with searches on the left, a user's knowledge base opened after a log-in on the right,
// and that user's custom lessons, whose additions are written to the knowledge file at once.
#pragma once

#include "browse/manager_panel.h"
#include "library/word_objects.h"

#include <QDialog>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QTreeWidgetItem;
class cKnowledge;
class cUser;

class frmLexivault : public QDialog, public lexi::ManagerPanel {
    Q_OBJECT
public:
    static const QString kCaption;

    // The window load's last steps on a loaded catalogue: txtLesson's tag "0" and the system
    // lesson tree. userFolder is where the knowledge files lie (the opening dialog starts there).
    frmLexivault(const QString& curPath, std::shared_ptr<cUser> catalogue,
                 const QString& userFolder);
    ~frmLexivault() override;

    // vpath unchanged when it ends in a separator, otherwise vpath + the separator.
    static QString SetPathRoot(const QString& vpath);

    // Library side.
    void treeView1NodeClick(QTreeWidgetItem* node);
    void cmdSearchEnglishClick();
    void cmdSearchChineseClick();

    // Knowledge base and custom lessons.
    void comdOpenClick();
    void treeView2NodeClick(QTreeWidgetItem* node);
    void comdOpenLessClick();
    void gridADoubleClick(int gridRow, int column) override;
    void comdSaveClick();
    void comdCloseLessClick();

    QString CurPath;
    QString cataloguePath() const;
    const std::shared_ptr<cUser>& mySystem() const { return mySystem_; }
    // The open user's knowledge base; null until the first successful opening.
    const std::shared_ptr<cKnowledge>& myKnowLedge() const;

    QGroupBox* framUser = nullptr;
    QPushButton* comdOpen = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // The four panels, 1-based as the status bar counts them (panels[0] is unused).
    QLabel* panels[5] = {};

protected:
    QWidget* panelWindow() override;
    void lessonsChanged(const QString& done) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLibrarySide();
    void buildUserSide();
    void buildStatusBar();
    // Writes the open knowledge base; a failure has shown the knowledge file's message.
    bool saveKnowledge();
    // A save that failed earlier is tried once more; if it fails again the user may stay.
    bool mayEnd();

    std::shared_ptr<cUser> mySystem_;
    QString userFolder_;

public:
    // "学习统计": the open account's statistics window (frm_lexivault_progress.cpp).
    QPushButton* comdProgress = nullptr;
    void comdProgressClick();

private:
    void attachProgressButton();
};
