// The main program's globals: one each for the whole run.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class cKnowledge;
class cUser;

namespace lexi {

struct CurrentUserRecord {
    int32_t Number = -1; // -1 while nobody is logged in
    QString Name;
    QString Password; // as typed at log-in; never logged
    QString KnowledgeFile;
};

struct AppGlobals {
    QString AppFolder;     // ends in the separator
    QString CatalogueFile; // AppFolder + "Word/System.mdb"
    QString LogFile;       // AppFolder + "Debuglog.txt"
    QString HelpFile;      // AppFolder + "Lexipet.html"
    CurrentUserRecord CurrentUser;
    // The program-wide catalogue; start-up creates it for the program folder.
    std::shared_ptr<cUser> catalogue;
    // The logged-in user's knowledge base, shared by the study window and the knowledge manager;
    // null before the first log-in.
    std::shared_ptr<cKnowledge> knowledge;
};

AppGlobals& app();
// The program-wide catalogue object, created on first use.
cUser& catalogue();

// Opens the help page in the desktop's browser; false when that failed.
bool openHelpFile();
// Opens the help page, or says it cannot be opened (the study timers wait meanwhile).
void showHelp();
// F1 anywhere in the program shows the help page, as the platform's help file setting did.
void installHelpKey();

} // namespace lexi
