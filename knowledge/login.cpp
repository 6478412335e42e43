// cUser::Login: joins the catalogue's user table to the user's knowledge file.
#include "knowledge/knowledge.h"
#include "library/system_catalogue.h"
#include "library/text_codec.h"

std::shared_ptr<cKnowledge> cUser::Login(const QString& spUserName, const QString& spUserPass) {
    for (int32_t k = 1; k <= UserCount(); ++k) {
        if (UserName(k) != spUserName)
            continue;
        // Only the first record with the name is tried.
        auto knowledge = std::make_shared<cKnowledge>();
        if (!knowledge->LoadUserFile(UserFile(k)) || !knowledge->Login(spUserName, spUserPass))
            return nullptr;
        setLoginNumber(k);
        return knowledge;
    }
    return nullptr;
}
