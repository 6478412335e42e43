/*
 * Builds the resizable message window: two lists filled from the run's shared system and error
 * message lists, each with a button that empties both the shown list and the shared one, and an
 * exit button. The lists copy the texts once, when the window is built, so messages added later
 * appear only in a window built after them. All places are design units turned into pixels by px
 * and pxRect.
 */
#include "about/frm_message.h"

#include "about/message_lists.h"
#include "platform/twips.h"
#include "platform/window_frame.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

using lexi::px;
using lexi::pxRect;

namespace {

// adjustSize first, so the label is as large as its text and only its position has to be given.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->adjustSize();
    l->move(px(left), px(top));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    return b;
}

// Fills the list with a copy of the texts; later changes to the shared list do not reach it.
QListWidget* list(QWidget* parent, const char* name, const QStringList& texts, QRect place) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    l->addItems(texts);
    // Long lines can be read in full from the tool tip of the selected line.
    QObject::connect(l, &QListWidget::currentTextChanged, l,
                     [l](const QString& text) { l->setToolTip(text); });
    return l;
}

} // namespace

frmMessage::frmMessage() {
    setObjectName(QStringLiteral("frmMessage"));
    // Sizable tool window: no task-bar entry, no control box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("消息管理"));
    resize(lexi::pxSize(6180, 6300));

    Label1 = label(this, "Label1", QStringLiteral("系统消息:"), 60, 45);
    List1 = list(this, "List1", lexi::SystemMessages(), pxRect(75, 285, 6075, 2790));
    comdClearstrMessage = button(this, "comdClearstrMessage", QStringLiteral("清空系统消息"),
                                 pxRect(4635, 3090, 1515, 330));
    Label2 = label(this, "Label2", QStringLiteral("错误消息:"), 75, 3240);
    List2 = list(this, "List2", lexi::ErrorMessages(), pxRect(75, 3465, 6075, 2205));
    comderrMessage = button(this, "comderrMessage", QStringLiteral("清空错误消息"),
                            pxRect(4635, 5685, 1515, 330));
    comdExit = button(this, "comdExit", QStringLiteral("退出 (&X)"), pxRect(2340, 5820, 1395, 390));

    // Clearing the shared list as well makes the messages gone for the rest of the run, not just
    // from this window.
    connect(comdClearstrMessage, &QPushButton::clicked, this, [this] {
        List1->clear();
        lexi::SystemMessages().clear();
    });
    connect(comderrMessage, &QPushButton::clicked, this, [this] {
        List2->clear();
        lexi::ErrorMessages().clear();
    });
    connect(comdExit, &QPushButton::clicked, this, [] { unload(); });

    // Same centring as the About window, with an assumed 800 by 600 area when there is no primary
    // screen.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 800, 600);
    move(screen.center() - rect().center());
    lexi::withoutMinMaxButtons(this);
}
