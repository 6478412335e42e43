// WordFrm: the floating word bar. A small borderless window above all others that shows the
// current word in its word strip, with a thin status line above it.
#pragma once

#include "desktop/cls_eng_word.h"
#include "effects/zoom_form.h"
#include "widgets/single_window.h"

#include <QWidget>

class WordFrm : public QWidget, public lexi::SingleWindow<WordFrm>, public lexi::ZoomForm {
    Q_OBJECT
public:
    WordFrm();

    void ShowWord(const QString& vEngWord, const QString& vChineseWord, const QString& vPronWord);
    QString XXFlag() const override { return QStringLiteral("WORDFRM"); }
    void unloadForm() override { unload(); }
    // Heard from unload(): the study window may have to come back.
    void unloading();

    // The status line as the last refresh printed it.
    QString statusLine() const { return statusLine_; }
    // The caption as the last refresh set it: that second's date and time. The window's title
    // carries it to the minute.
    QString caption() const { return caption_; }
    int widthTwips() const { return width_; }

    lexi::PictureBox* picTool;
    clsEngWord* clsEng;

    static constexpr int kDesignLeft = 5475;
    static constexpr int kLoadTop = 10;
    static constexpr int kHeight = 435;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void resizeRule();
    int ruleWidthTwips() const;
    void refreshStatus();
    // The bar and everything on it: each takes the bar's drags, menu and double-click.
    QList<QWidget*> surfaces();

    int width_ = 5670;    // twips
    int statusTwips_ = 0; // the status line's right end
    int extra_ = 0;       // pixels the status strip is taller than its design height
    QString statusLine_;
    QString caption_;
    static constexpr int kMinuteChars = 16; // "yyyy-MM-dd HH:mm"
};

namespace lexi {
// The bar's status line for these values.
QString barStatusLine(int pw, int ct, int wt, int cw);
// What the status line's fields mean, a line each, for its tooltip.
QString barStatusFields();
} // namespace lexi
