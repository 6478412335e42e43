// Lexipet: the study program.
#include "library/system_catalogue.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("乐词仔"));
    const QString catalogue =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Word/System.mdb"));
    cUser user;
    if (!user.LoadUserDefine(catalogue)) {
        QDir(QCoreApplication::applicationDirPath()).mkdir(QStringLiteral("Word"));
        if (!user.CreateDocument(catalogue)) {
            QMessageBox::information(
                nullptr, QStringLiteral("背单词乐词仔"),
                QStringLiteral("不能建立乐词仔系统库,请检查当前的驱动器是否有写权限!"));
            return 1;
        }
    }
    if (!user.CheckSystemLibrary()) {
        QMessageBox::information(nullptr, app.applicationName(),
                                 QStringLiteral("缺少乐词仔的系统数据库,乐词仔不能启动."));
        return 1;
    }
    // The study window takes this place once it exists.
    QLabel window(QStringLiteral("乐词仔: %1 users").arg(user.UserCount()));
    window.setWindowTitle(app.applicationName());
    window.resize(400, 120);
    window.show();
    return app.exec();
}
