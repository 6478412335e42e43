/*
 * Keeps the program's globals in one static object and opens the help file with the desktop's
 * default program.
 */
#include "app/app_globals.h"

#include "library/system_catalogue.h"

#include <QDesktopServices>
#include <QUrl>

namespace lexi {

AppGlobals& app() {
    static AppGlobals globals;
    return globals;
}

cUser& catalogue() {
    AppGlobals& g = app();
    // The catalogue is made on first call from AppFolder, so AppFolder must be set before then;
    // later calls reuse it.
    if (!g.catalogue)
        g.catalogue = std::make_shared<cUser>(g.AppFolder);
    return *g.catalogue;
}

bool openHelpFile() {
    const QString path = app().HelpFile;
    return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace lexi
