// A tree control whose nodes carry a key, a text and a tag, found by key.
#pragma once

#include <QHash>
#include <QString>
#include <QTreeWidget>
#include <QVariant>

namespace lexi {

class KeyedTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit KeyedTree(QWidget* parent = nullptr);

    // Adds a node under parentKey (empty: a root). Null when the key is taken or the parent
    // is missing; the tree is then unchanged.
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& text,
                             const QVariant& tag = QVariant());
    QTreeWidgetItem* node(const QString& key) const { return nodes_.value(key); }
    // Removes the node and everything under it; false when there is no such key.
    bool removeNode(const QString& key);
    void clearNodes();

    static QString key(const QTreeWidgetItem* item);
    static QVariant tag(const QTreeWidgetItem* item);

private:
    void forget(QTreeWidgetItem* item);
    QHash<QString, QTreeWidgetItem*> nodes_;
};

} // namespace lexi
