// Lexivault: the standalone knowledge manager.
#include "library/system_catalogue.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Lexivault"));
    cUser user;
    const bool loaded = user.LoadUserDefine(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Word/System.mdb")));
    // The knowledge manager window takes this place once it exists.
    QLabel window(loaded ? QStringLiteral("The knowledge manager window is not built yet.\n"
                                          "The catalogue lists %1 users.")
                               .arg(user.UserCount())
                         : QStringLiteral("The knowledge manager window is not built yet.\n"
                                          "No catalogue in Word/System.mdb beside the program."));
    window.setAlignment(Qt::AlignCenter);
    window.setWindowTitle(app.applicationName());
    window.resize(400, 120);
    window.show();
    return app.exec();
}
