// A window the window effects handle: it answers its tag and knows how it is unloaded.
#pragma once

#include <QString>

namespace lexi {

class ZoomForm {
public:
    virtual ~ZoomForm() = default;
    // "WORDFRM", "ASSIST", "MSGFORM" or "ABOUT".
    virtual QString XXFlag() const = 0;
    // Unloads the window the way its program does (its unload steps run).
    virtual void unloadForm() = 0;
};

} // namespace lexi
