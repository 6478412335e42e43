// frmLogin: the new-account dialog. OK and Cancel only hide it, so its texts stay for the next
// time it is shown in the same run.
#pragma once

#include "widgets/single_window.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmLogin : public QDialog, public lexi::SingleWindow<frmLogin> {
    Q_OBJECT
public:
    frmLogin();

    bool LoginSucceeded = false;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QLineEdit* txtChkPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOKClick();
    void cmdCancelClick();

protected:
    void reject() override { cmdCancelClick(); }
};
