/*
 * KeyedTree keeps a hash from key to item next to the QTreeWidget. addNode stores each node's key
 * and tag in two data roles of column 0. removeNode and clearNodes drop the matching hash entries
 * whenever items go, so node() does not hand back a deleted item. key and tag read the roles back
 * from any item, and a null item gives empty values.
 */
#include "widgets/keyed_tree.h"

namespace lexi {

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
} // namespace

KeyedTree::KeyedTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
}

QTreeWidgetItem* KeyedTree::addNode(const QString& parentKey, const QString& key,
                                    const QString& text, const QVariant& tag) {
    // A duplicate key is rejected before any item is made.
    if (nodes_.contains(key))
        return nullptr;
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = nodes_.value(parentKey);
        if (!parent)
            return nullptr;
    }
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    item->setData(0, kTagRole, tag);
    nodes_.insert(key, item);
    return item;
}

void KeyedTree::forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    nodes_.remove(key(item));
}

bool KeyedTree::removeNode(const QString& key) {
    QTreeWidgetItem* item = nodes_.value(key);
    if (!item)
        return false;
    forget(item);
    delete item;
    return true;
}

void KeyedTree::clearNodes() {
    nodes_.clear();
    clear();
}

QString KeyedTree::key(const QTreeWidgetItem* item) {
    return item ? item->data(0, kKeyRole).toString() : QString();
}

QVariant KeyedTree::tag(const QTreeWidgetItem* item) {
    return item ? item->data(0, kTagRole) : QVariant();
}

} // namespace lexi
