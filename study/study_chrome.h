// The drawn chrome of the borderless study window: the title bar picDragTitle with its hot
// labels, the bottom bar picBottomTitle, label emphasis, dragging, the title-bar menu and the
// layout switch "Full Tools" / "Standard". The chrome asks the window for actions through its
// signals; connectStandardActions wires the usual ones.
#pragma once

#include <QObject>
#include <QPixmap>

class QLabel;
class QScrollBar;
class QTableView;
class QWidget;

namespace lexi {

// The window's controls the layout switch moves and sizes.
struct StudyLayoutWidgets {
    QWidget* SSTab1 = nullptr;
    QWidget* picHidMang = nullptr;
    QTableView* GridA = nullptr;
    QWidget* FramWordTool = nullptr;
    QScrollBar* HScroll1 = nullptr;
};

class StudyChrome : public QObject {
    Q_OBJECT
public:
    // Builds picDragTitle (30,0 twips) and picBottomTitle (0,6615 twips) as children of window
    // and makes the window's background, the bottom bar and labTitle drag the window.
    explicit StudyChrome(QWidget* window);

    void setLayoutWidgets(const StudyLayoutWidgets& widgets);
    // The window's icon at the title bar's top-left corner.
    void setTitleIcon(const QPixmap& icon);

    // Flips the layout as a left-button release on labHide does.
    void SwitchLayout();
    // True while labHide reads "Standard" (the wide layout is shown).
    bool isWideLayout() const;

    // The title-bar menu at the pointer (a non-left press on picDragTitle).
    int ShowStudyMenu();

    // Connects the signals to: minimise, restore, frmAbout, F1 on the window (the help page),
    // close() (the window's unload questions), frmMessage, and the maker's home page.
    void connectStandardActions();

    QWidget* picDragTitle;
    QLabel* labMessage;
    QLabel* labHide;
    QLabel* labWeb;
    QLabel* labAbout;
    QLabel* labMini;
    QLabel* labClose;
    QLabel* labHelp;
    QLabel* labTitle;
    QWidget* picBottomTitle;

signals:
    void minimiseRequested();
    void restoreRequested();
    void aboutRequested();
    void helpRequested();
    void closeRequested();
    void messageListRequested();
    void webRequested(const QString& url);
    // After each switch; wide is true for the "Standard" caption (panel over the tabs).
    void layoutSwitched(bool wide);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearEmphasis();
    void setEmphasis(QLabel* label, bool bold, bool italic);

    QWidget* window_;
    StudyLayoutWidgets layout_;
};

} // namespace lexi
