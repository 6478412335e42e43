// WordStudy: the study window. Left, the tabs (accounts, lessons, options); right, the word grid
// with the word panel floating over it; along the bottom, the sort controls.
#pragma once

#include "library/word_objects.h"
#include "state/study_link.h"
#include "study/word_grid_view.h"
#include "widgets/single_window.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTableView;
class QTimer;
class QTreeWidgetItem;
class PronPictureArea;

class cCursor;

namespace lexi {
class KeyedTree;
class WordGridModel;
class NumericBox;
class SpeechQueue;
class StudyChrome;
class VoiceFrame;
} // namespace lexi

class WordStudy : public QWidget, public lexi::SingleWindow<WordStudy>, public lexi::StudyLink {
    Q_OBJECT
public:
    WordStudy();
    ~WordStudy() override;

    static QString XXFlag() { return QStringLiteral("ASSIST"); }
    // The grid's row pitch, header included; the word panel's rules count in it.
    static constexpr int kRowTwips = 270;
    // The grid's column widths (0: hidden, holding data).
    static constexpr int kColumnTwips[9] = {600, 0, 2500, 2700, 0, 700, 700, 0, 0};

    // Lesson tree and word list.
    void FillLessonTree(lexi::KeyedTree* tree);
    void lessonNodeClick(QTreeWidgetItem* node);
    void LoadLessonToGrid(int32_t lessonNumber);
    void FillStudyGrid(const std::vector<cAWord>& words);
    void LoadUserLesson(int32_t id);
    void FillUserList();
    void userNodeClick(QTreeWidgetItem* node);
    void SortWordGrid();
    // Grid rows including the header row, as the grid counts them.
    int gridRows() const;

    // Navigation and the word panel.
    void FirstWord();
    void NextWord();
    void PreviousWord();
    void LastWord();
    void GotoRow(int gridRow);
    void ShowWord();
    void ColourCurrentRow();
    void StudyOnce();
    void comdFirstClick();
    void comdWordNextClick();
    void comdWordPreviousClick();
    void comdStudyOneClick();
    void gridDoubleClick(int gridRow);
    // A single click on a row, or an arrow key that moved to it.
    void gridRowChosen(int gridRow);
    void placeWordPanel();       // up and down: VScroll1
    void placeWordPanelAcross(); // sideways in the wide layout: HScroll1
    int TopRow() const;          // first grid row shown under the header
    void setTopRow(int gridRow);
    bool RowIsVisible(int gridRow) const;

    // Automatic advance.
    void Timer1Tick();
    void SkipWord() { Timer1Tick(); }

    // The study window as the other windows see it.
    QWidget* studyWindow() override { return this; }
    QString currentEnglish() const override;
    QString currentPron() const override;
    QString currentChinese() const override;
    void skipWord() override { SkipWord(); }
    void showWord() override { ShowWord(); }
    void closeStudyWindow() override { close(); }
    void showStudyWindow() override;
    void desktopWindowGone() override;
    int32_t currentRow() const override;
    int32_t rowCount() const override;
    bool voiceReady() const override;
    // The other windows lose their way to it from here on.
    void unloading();

    // Accounts.
    void cmdLoginClick();
    void comdAddUSerClick();
    void comDeleUserClick();

    bool bLoading = false;
    // After a log-in: the open lesson with the new account's counts and status.
    void refreshOpenLesson();

    // Controls, named as the program's other windows and the tests know them.
    QTabWidget* SSTab1;
    QWidget* picHidMang; // holds the grid, its scroll bar and the word panel
    lexi::WordGridView* GridA;
    lexi::WordGridModel* gridModel;
    lexi::KeyedTree* TreeLession;
    lexi::KeyedTree* TreeView2;
    QScrollBar* VScroll1;
    QGroupBox* FramWordTool;
    QScrollBar* HScroll1;
    QPushButton* comdFirst;
    QPushButton* comdWordNext;
    QPushButton* comdWordPrevious;
    QPushButton* comdStudyOne;
    QCheckBox* chkAddRemember;
    QLabel* labEnglish;
    QLabel* labChinese;
    QLabel* labPron;
    PronPictureArea* picPron;
    QLabel* labNumber;
    QLabel* labTimerShow;
    QLabel* labTipMessage;
    QLabel* labVoice;
    QComboBox* Combo8;
    QRadioButton* optOrderAdd;
    QRadioButton* optOrderD;
    // Account tab.
    QLineEdit* txtUser;
    QLineEdit* txtPass;
    QPushButton* cmdLogin;
    QPushButton* comdAddUSer;
    QPushButton* comDeleUser;
    // Lesson tab.
    QCheckBox* chkStudyLoad;
    QComboBox* combOpt;
    QLineEdit* txtStudycount;
    // Options tab.
    QWidget* optionsTab;
    QCheckBox* chkShowTool;
    QCheckBox* chkRemberWord;
    QCheckBox* chkShowinProg;
    QCheckBox* chkAuto;
    QLineEdit* txtAutoSecond;
    QRadioButton* optAutoNext;
    QRadioButton* optAutoPrevious;
    QLineEdit* txtTipNumber;
    QLineEdit* txtCloseTip;
    QCheckBox* chkShowTopWin; // "使用浮动窗口"
    QCheckBox* chkTipWin;     // "使用Tip窗口"

    QCheckBox* chkStartVoice;
    QLineEdit* txtSpeakWord;
    QTimer* Timer1;
    QTimer* Timer2; // the speech queue's pacer
    std::unique_ptr<lexi::SpeechQueue> speech;
    lexi::VoiceFrame* framVoice;
    lexi::StudyChrome* chrome;
    std::unique_ptr<cCursor> cursor;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // With speech on and "当双击窗口时读字母" set, the word is spelled.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void buildUserTab(QWidget* tab);
    void buildLessonTab(QWidget* tab);
    void buildOptionsTab(QWidget* tab);
    void buildGrid();
    void buildWordPanel();
    void buildBottomStrip();
    void attachSpeech();
    void attachChrome();
    void setUpWordPanel();
    void fitGridColumns();
    void chkAutoClick();
    // The desktop word displays (floating bar, tips): their options, the tick's part, the bar.
    void buildDesktopOptions(QWidget* tab, QWidget* frame5);
    void desktopSecond();
    // Memorising mode hides the window only while the bar or the assistant is on the desktop.
    bool desktopWindowShown() const;
    void hideForMemorising();
    void updateBar(bool hasWord);
    void readRow(int gridRow);
    void endOfMove();
    bool noWords() const { return gridRows() - 1 <= 0; }
    int rowTopOffsetTwips(int gridRow) const;
    int gridTopTwips() const;
    int headerRowTwips() const;
    int panelTopTwips() const;
    int panelHeightTwips() const;
    // The rows the word panel covers, as places counted from the grid's top row.
    struct PanelRows {
        int first, last;
    };
    PanelRows panelRows() const;
    // The grid may scroll its last rows above the panel's new place.
    void panelMoved();
    void keepPanelOffRow(int row);
    // The word's and the meaning's areas begin right of the countdowns beside them.
    void keepWordClearOfCountdowns();
    void rebuildUserSubtree();
    void showFamiliarityControls(bool shown);
    void buttonMove(QWidget* button, const std::function<void()>& move);
    void moveTo(const QString& name, const std::function<int(int n)>& target);

    // The lesson the grid shows: a system lesson, or a custom lesson of the account that
    // opened it.
    struct OpenLesson {
        enum Kind { None, System, Custom } kind = None;
        int32_t id = 0;
        int32_t owner = 0; // CurrentUser.Number when a custom lesson was opened
    } openLesson_;
    // The word panel's caption, and what the last move tells the learner after it: the end of
    // the list reached and the move going round to its other end (empty otherwise).
    QString panelTitle_ = QStringLiteral("词条工具");
    QString wrapNotice_;
    std::vector<std::unique_ptr<lexi::NumericBox>> numericBoxes_;
    bool bInTimer1_ = false;
};

namespace lexi {
// The digits "0".."9" of the text, in their order.
QString DigitsOnly(const QString& text);
} // namespace lexi
