// frmMessage: the system and error messages of the run, each list clearable.
#pragma once

#include "widgets/single_window.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

class frmMessage : public QWidget, public lexi::SingleWindow<frmMessage> {
    Q_OBJECT
public:
    frmMessage();

    QLabel* Label1;
    QListWidget* List1;
    QPushButton* comdClearstrMessage;
    QLabel* Label2;
    QListWidget* List2;
    QPushButton* comderrMessage;
    QPushButton* comdExit;
};
