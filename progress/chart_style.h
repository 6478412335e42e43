// The charts' colours and measures, shared so the books, the forecast and the calendar speak
// one language: the same colour is the same stage everywhere.
#pragma once

#include <QColor>

namespace lexi::progress::style {

inline const QColor kNeverMet{0xd3, 0xd7, 0xdd};
inline const QColor kMet{0xf0, 0xb9, 0x4a};
inline const QColor kInReview{0x4f, 0x8f, 0xd0};
inline const QColor kWellKnown{0x2e, 0x8b, 0x57};
inline const QColor kFamiliarity{0xe0, 0x8e, 0x2b};
inline const QColor kRetention{0x3a, 0x78, 0xc2};
inline const QColor kTarget{0xd0, 0x4a, 0x3c};
inline const QColor kRun{0xe0, 0x6c, 0x1f};

// The heat map: no reviews, then four steps up to the busiest days.
inline const QColor kHeat[5] = {{0xeb, 0xed, 0xf0},
                                {0xc2, 0xe3, 0x9c},
                                {0x7c, 0xc3, 0x6e},
                                {0x2f, 0x95, 0x45},
                                {0x1a, 0x5e, 0x2c}};

inline const QColor kText{0x33, 0x33, 0x33};
inline const QColor kMutedText{0x70, 0x70, 0x70};
inline const QColor kGrid{0xe4, 0xe4, 0xe4};
inline const QColor kAxis{0xa0, 0xa0, 0xa0};
inline const QColor kHover{0x20, 0x20, 0x20};

// Black or white, whichever reads better on a fill.
inline QColor textOn(const QColor& fill) {
    return fill.lightnessF() > 0.6 ? kText : QColor(Qt::white);
}

} // namespace lexi::progress::style
