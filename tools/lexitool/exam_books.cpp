#include "tools/lexitool/exam_books.h"

#include <QHash>
#include <algorithm>

namespace lexitool {

namespace {
constexpr unsigned kZk = 1u << 0, kGk = 1u << 1, kCet4 = 1u << 2, kCet6 = 1u << 3, kGre = 1u << 7;
} // namespace

const std::array<ExamBook, 8> kExamBooks{{
    {"zk", "中考", 0},
    {"gk", "高考", kZk},
    {"cet4", "大学英语四级", kZk | kGk},
    {"cet6", "大学英语六级", kZk | kGk | kCet4},
    {"ky", "考研", kZk | kGk | kCet4},
    {"toefl", "托福", kZk | kGk | kCet4},
    {"ielts", "雅思", kZk | kGk | kCet4},
    {"gre", "GRE", kZk | kGk | kCet4 | kCet6},
}};

namespace {

unsigned bookBits(const QStringList& tags) {
    unsigned bits = 0;
    for (size_t b = 0; b < kExamBooks.size(); ++b)
        if (tags.contains(QLatin1String(kExamBooks[b].tag)))
            bits |= 1u << b;
    return bits;
}

unsigned belowAny(unsigned bits) {
    unsigned below = 0;
    for (size_t b = 0; b < kExamBooks.size(); ++b)
        if (bits & (1u << b))
            below |= kExamBooks[b].below;
    return below;
}

} // namespace

QStringList britishSpellings(const QString& headword) {
    static const std::array<std::pair<const char*, const char*>, 8> endings{{
        {"or", "our"},    // color, colour
        {"er", "re"},     // center, centre
        {"ense", "ence"}, // defense, defence
        {"og", "ogue"},   // catalog, catalogue
        {"ize", "ise"},   // realize, realise
        {"yze", "yse"},   // analyze, analyse
        {"ization", "isation"},
        {"am", "amme"}, // program, programme
    }};
    QStringList found;
    for (const auto& [us, uk] : endings) {
        const QLatin1String ending(us);
        if (headword.size() > ending.size() + 2 && headword.endsWith(ending))
            found += headword.chopped(ending.size()) + QLatin1String(uk);
    }
    return found;
}

std::array<std::vector<int32_t>, 8> examBookWords(const std::vector<BookWord>& words) {
    QHash<QString, unsigned> tagsOf; // the first word of a headword wins
    for (const BookWord& w : words)
        tagsOf.insert(w.headword, tagsOf.value(w.headword, bookBits(w.tags)));

    std::vector<const BookWord*> order;
    for (const BookWord& w : words)
        order.push_back(&w);
    std::stable_sort(order.begin(), order.end(), [](const BookWord* a, const BookWord* b) {
        return a->rank != b->rank ? a->rank < b->rank : a->number < b->number;
    });

    std::array<std::vector<int32_t>, 8> books;
    for (const BookWord* w : order) {
        const unsigned own = bookBits(w->tags);
        if (own == 0)
            continue;
        // A base form's tags only ever move a word down, never into a book beside its own.
        // GRE tags inflected forms for meanings of their own (dogged, exacting, spoke), so
        // those keep their books.
        QStringList bases = britishSpellings(w->headword);
        if (!w->lemma.isEmpty() && w->lemma != w->headword && !(own & kGre))
            bases += w->lemma;
        unsigned tags = own;
        for (const QString& base : bases)
            tags |= tagsOf.value(base) & belowAny(own);
        for (size_t b = 0; b < kExamBooks.size(); ++b)
            if ((tags & (1u << b)) && !(tags & kExamBooks[b].below))
                books[b].push_back(w->number);
    }
    return books;
}

} // namespace lexitool
