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
        {R"(n. 苹果, 家伙\n[医] 苹果\n[网络] 苹果公司)", "苹果, 家伙 (n.)"},
        {R"(n. 环境, 状况\nv. 包围\n[网络] 环境)", "环境, 状况 (n.); 包围 (v.)"},
        {R"(第一个字母 A\r\nart. 一个)", "第一个字母 A; 一个 (art.)"},
        {"n. 房子\nv. 收容", "房子 (n.); 收容 (v.)"},
        {R"([计] 普及型\n[医] 普及)", "普及型"},
        {"  ", ""},
        {"n. 苹果😀", "苹果 (n.)"},
        // The label follows its senses, so the meaning begins with the Chinese sense.
        {R"(pron. 我\n[计] 电流, 中断)", "我 (pron.)"},
        {"vt. & vi. 走; 行走", "走; 行走 (vt. & vi.)"},
        // Qualifiers in front move behind the first sense; domain tags in front go.
        {"adv. (贬)侵略, 侵犯", "侵略(贬), 侵犯 (adv.)"},
        {"n. [植]白杨", "白杨 (n.)"},
        {"n. <美>汽车制造商", "汽车制造商<美> (n.)"},
        {"n. (Ababa)人名；(塞)阿巴巴", "人名(Ababa)；(塞)阿巴巴 (n.)"},
        {"n. <主英>=centralization", "centralization<主英> (n.)"},
        // Qualifiers before the label, a sense wholly in brackets, a title, a "[" never closed.
        {"(privatise 的过去分词) vt. 使私有化", "使私有化(privatise 的过去分词) (vt.)"},
        {"<法>n.(芭蕾舞用语)跳", "跳<法>(芭蕾舞用语) (n.)"},
        {"pron. （作宾语时, 替代whoever）", "作宾语时, 替代whoever (pron.)"},
        {"<<可兰经>>", "《可兰经》"},
        {"a. [对...厌倦的；生腻的[with]", "对...厌倦的；生腻的[with] (a.)"},
        // A line without Chinese goes behind the first line with some.
        {R"(abbr. Armored Howitzer\nn. 装甲榴弹炮)", "装甲榴弹炮 (n.); Armored Howitzer (abbr.)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(libraryMeaning(QString::fromUtf8(c.translation)), QString::fromUtf8(c.meaning))
            << c.translation;
}

TEST(Meaning, LongTextIsCutAtTheLastSenseBoundaryThatFits) {
    const QString judge = QString::fromUtf8(
        R"(n. 法官, 裁判员, 审判官, 鉴定人\nvt. 审理, 鉴定, 判断, 判决, 裁定\nvi. 下判断, 审判)");
    const QString m = libraryMeaning(judge);
    // 72 bytes without the labels: they are dropped and the text cut at the last sense that fits.
    EXPECT_EQ(
        m, QString::fromUtf8("法官, 裁判员, 审判官, 鉴定人; 审理, 鉴定, 判断, 判决, 裁定; 下判断"));
    EXPECT_LE(bytes(m), 70);

    // A Chinese separator is a boundary; commas inside brackets are not.
    const QString head = QString::fromUtf8("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申"); // 38 bytes
    const QString cut =
        libraryMeaning("n. " + head + QString::fromUtf8("；使(马,鹰等,猎犬,猎鹰,家畜)戴头罩"));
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
    EXPECT_EQ(bytes(m), 70) << "4 bytes in front, then whole characters";
    EXPECT_TRUE(m.startsWith(QString::fromUtf8("狗, 字")));
}

} // namespace
