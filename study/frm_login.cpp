/*
 * Builds a fixed-size modal dialog for a new user, with boxes for a name, a password and the
 * password again, placed by twip measures. OK accepts only when the trimmed name and password are
 * not empty and the two password boxes match. Otherwise it shows the invalid name or password
 * message and selects the password for retyping. Both buttons set LoginSucceeded before hiding and
 * ending the dialog, so callers can read either that flag or the dialog's result.
 */
#include "study/frm_login.h"

#include "knowledge/account_rules.h"
#include "platform/dialogs.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using lexi::px;
using lexi::pxRect;

frmLogin::frmLogin() {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("新建用户"));
    // A title bar without the window's own buttons leaves OK and Cancel as the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(lexi::pxSize(3900, 2100));
    setModal(true);

    auto label = [this](const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setGeometry(pxRect(105, top + 30, 1080, 270));
        return l;
    };
    // Making the box the label's buddy lets the label's & shortcut move focus into the box.
    auto box = [this](const char* name, int top, QLabel* buddy) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(pxRect(1290, top, 2325, 345));
        buddy->setBuddy(b);
        return b;
    };
    txtUserName = box("txtUserName", 135, label(QStringLiteral("&User Name:"), 135));
    txtPassword = box("txtPassword", 540, label(QStringLiteral("&Password:"), 540));
    txtChkPassword = box("txtChkPassword", 945, label(QStringLiteral("&Check:"), 945));
    txtUserName->setAccessibleName(QStringLiteral("用户名"));
    txtPassword->setAccessibleName(QStringLiteral("密码"));
    txtChkPassword->setAccessibleName(QStringLiteral("密码核实"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtChkPassword->setEchoMode(QLineEdit::Password);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(pxRect(495, 1440, 1140, 390));
    // As the default button, OK is pressed by Enter in any box.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(pxRect(2100, 1440, 1140, 390));
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancelClick);
}

void frmLogin::cmdOKClick() {
    const QString name = lexi::trimSpaces(txtUserName->text());
    const QString password = lexi::trimSpaces(txtPassword->text());
    // Trimming serves only the emptiness test; the check compares the raw texts, so "abc " and
    // "abc" do not match.
    if (!name.isEmpty() && !password.isEmpty() && txtChkPassword->text() == txtPassword->text()) {
        LoginSucceeded = true;
        hide();
        done(QDialog::Accepted);
        return;
    }
    lexi::Dialogs::inform(this, lexi::account_messages::kInvalidNameOrPassword,
                          QStringLiteral("Login"));
    txtPassword->setFocus();
    txtPassword->selectAll();
}

void frmLogin::cmdCancelClick() {
    LoginSucceeded = false;
    hide();
    done(QDialog::Rejected);
}
