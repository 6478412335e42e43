// The settings file's text (QSettings' INI format, UTF-8), kept as the bytes it was read as.
// A value is read as QSettings reads it; setting one rewrites that value's line alone (or adds
// a line), so comments, other values (a GBK one too) and the layout stay byte for byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace lexi {

class IniText {
public:
    explicit IniText(QByteArray bytes = {}) : bytes_(std::move(bytes)) {}

    // The text stored under [group] key, as QSettings gives it (a list joined by ", "); none
    // when the key is not there.
    std::optional<QString> value(const QString& group, const QString& key) const;
    // Stores the text: the line that gives the value now is rewritten, else a line is added to
    // the group's last section, else a new section is added at the end.
    void setValue(const QString& group, const QString& key, const QString& text);
    const QByteArray& bytes() const { return bytes_; }

    // How QSettings writes a key and a text value in an INI file.
    static QByteArray escapedKey(const QString& key);
    static QByteArray escapedText(const QString& text);

private:
    struct Entry {
        QString group, key;
        qsizetype lineStart = 0, valueStart = 0, lineEnd = 0; // bytes: [valueStart, lineEnd)
    };
    struct Section {
        QString group;
        qsizetype end = 0; // where a line added to it goes
    };
    void parse(std::vector<Entry>& entries, std::vector<Section>& sections) const;

    QByteArray bytes_;
};

} // namespace lexi
