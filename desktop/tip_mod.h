// crlTipMod: fills a fresh tip window with a word and opens it beside its window.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace crlTipMod {

// Mode 0 opens the tip from AnchorForm's place beside TargetForm; 1-12 use the other effects; any
// other mode leaves the filled tip hidden, as does a switched-off tip setting.
void ShowWordTip(int32_t Mode, QWidget* TargetForm, QWidget* AnchorForm, const QString& English,
                 const QString& Pron, const QString& Chinese);

} // namespace crlTipMod
