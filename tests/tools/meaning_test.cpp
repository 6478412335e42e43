#include "tools/lexitool/meaning.h"

#include "library/text_codec.h"

#include <gtest/gtest.h>

using lexitool::libraryMeaning;

namespace {

int bytes(const QString& s) {
    return int(lexi::gbkEncode(s).size());
}

TEST(Meaning, JoinsPartOfSpeechLinesAndDropsTaggedOnes) {
    const struct {
        const char* translation;
        const char* meaning;
    } cases[] = {
        {R"(n. 苹果, 家伙\n[医] 苹果\n[网络] 苹果公司)", "n. 苹果, 家伙"},
        {R"(n. 环境, 状况\nv. 包围\n[网络] 环境)", "n. 环境, 状况 v. 包围"},
        {R"(第一个字母 A\r\nart. 一个)", "第一个字母 A art. 一个"},
        {"n. 房子\nv. 收容", "n. 房子 v. 收容"},
        {R"([计] 普及型\n[医] 普及)", "普及型"},
        {"  ", ""},
        {"n. 苹果😀", "n. 苹果"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(libraryMeaning(QString::fromUtf8(c.translation)), QString::fromUtf8(c.meaning))
            << c.translation;
}

TEST(Meaning, LongTextIsCutAtTheLastSenseBoundaryThatFits) {
    const QString judge = QString::fromUtf8(
        R"(n. 法官, 裁判员, 审判官, 鉴定人\nvt. 审理, 鉴定, 判断, 判决, 裁定\nvi. 下判断, 审判)");
    const QString m = libraryMeaning(judge);
    EXPECT_EQ(m,
              QString::fromUtf8("n. 法官, 裁判员, 审判官, 鉴定人 vt. 审理, 鉴定, 判断, 判决, 裁定"))
        << "no bare 'vi.' is left at the end";
    EXPECT_LE(bytes(m), 70);

    // A Chinese separator is a boundary; commas inside brackets are not.
    const QString head = QString::fromUtf8("n. 甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未"); // 39 bytes
    const QString cut =
        libraryMeaning(head + QString::fromUtf8("；使(马,鹰等,猎犬,猎鹰,家畜)戴头罩"));
    EXPECT_EQ(cut, head);
    EXPECT_LE(bytes(cut), 70);
}

TEST(Meaning, WithoutAUsefulBoundaryTheCutFallsOnACharacter) {
    const QString fifty = QString(50, QChar(0x5B57)); // 字 × 50, 100 bytes
    EXPECT_EQ(libraryMeaning(fifty), QString(35, QChar(0x5B57)));
    // An odd ASCII byte in front: 34 characters fit, the 35th would be split.
    EXPECT_EQ(libraryMeaning("a" + fifty), "a" + QString(34, QChar(0x5B57)));
    // A boundary that would keep less than half the field is not taken.
    const QString m = libraryMeaning(QString::fromUtf8("n. 狗, ") + fifty);
    EXPECT_EQ(bytes(m), 69) << "7 bytes in front, then whole characters";
    EXPECT_TRUE(m.startsWith(QString::fromUtf8("n. 狗, 字")));
}

} // namespace
