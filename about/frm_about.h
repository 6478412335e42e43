// frmAbout: title, version, the author's statement, the maker's links and whether to open at
// every start.
#pragma once

#include "about/cls_url.h"
#include "widgets/single_window.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace lexi {
class LinkLabel;
}

class frmAbout : public QDialog, public lexi::SingleWindow<frmAbout> {
    Q_OBJECT
public:
    frmAbout();

    static QString XXFlag() { return QStringLiteral("ABOUT"); }
    // The maker's addresses behind the two links (placeholders of this project).
    static QString homePage();
    static QString mailAddress();

    QPlainTextEdit* Text1;
    QCheckBox* startIt;
    QPushButton* cmdOK;
    QLabel* Image1;
    lexi::LinkLabel* labWeb;
    lexi::LinkLabel* labEmail;
    QLabel* labSupport;
    QLabel* lblVersion;
    QLabel* lblTitle;

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    clsURL url_;
};

namespace lexi {
// Whether the stored "AboutTarnVersionStart" text asks for the About window: anything but a
// number other than 1.
bool aboutAtStart(const QString& stored);
} // namespace lexi
