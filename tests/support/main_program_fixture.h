// The main program's window tests: a program folder, and the program's globals on a new catalogue
// there.
#pragma once

#include "library/system_catalogue.h"
#include "state/app_globals.h"
#include "tests/support/program_folder_fixture.h"

#include <memory>

namespace lexitest {

// The main program's windows over a program folder: its globals name the folder and a new,
// empty catalogue "Word/System.mdb".
class MainProgramTest : public ProgramFolderTest {
protected:
    void useNewCatalogue() {
        auto& app = lexi::app();
        app.AppFolder = folder;
        app.CatalogueFile = word + "/System.mdb";
        app.catalogue = std::make_shared<cUser>(folder);
        ASSERT_TRUE(app.catalogue->CreateDocument(app.CatalogueFile));
    }
    static void resetGlobals() {
        lexi::app().knowledge.reset();
        lexi::app().catalogue.reset();
        lexi::app().CurrentUser = {};
    }
};

} // namespace lexitest
