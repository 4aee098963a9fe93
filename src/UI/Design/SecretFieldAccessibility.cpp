#include "UI/Design/SecretFieldAccessibility.h"

#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

bool isSecret(const QObject* object) {
    return object && object->property("isSecure").toBool() && object->inherits("QQuickTextInput");
}

/// What Qt Quick's attached `Accessible` holds for the field, such as its name.
QString attached(const QObject& field, const char* property) {
    for (const QObject* child : field.children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child->property(property).toString();
    }
    return {};
}

/// The field as an editable password line with no text, no children and no text interface, so that neither a query
/// nor the notice of a change carries what was typed.
class SecretField : public QAccessibleObject {
public:
    explicit SecretField(QQuickItem* field) : QAccessibleObject(field) {}

    QAccessibleInterface* parent() const override {
        for (QQuickItem* item = field()->parentItem(); item; item = item->parentItem()) {
            if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(item))
                return found;
        }
        return QAccessible::queryAccessibleInterface(field()->window());
    }

    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return field()->window(); }
    QAccessible::Role role() const override { return QAccessible::EditableText; }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            // The field's label, else what it asks for; never what was typed.
            const QString name = attached(*field(), "name");
            return name.isEmpty() ? field()->property("placeholderText").toString() : name;
        }
        if (kind == QAccessible::Description)
            return attached(*field(), "description");
        return {};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.passwordEdit = true;
        state.editable = true;
        state.focusable = true;
        state.focused = field()->hasActiveFocus();
        state.disabled = !field()->isEnabled();
        state.invisible = !field()->isVisible();
        return state;
    }

    QRect rect() const override {
        if (!field()->window())
            return {};
        const QPointF origin = field()->mapToGlobal(QPointF(0, 0));
        return QRectF(origin, field()->size()).toAlignedRect();
    }

private:
    QQuickItem* field() const { return static_cast<QQuickItem*>(object()); }
};

QAccessibleInterface* secretFields(const QString&, QObject* object) {
    return isSecret(object) ? new SecretField(static_cast<QQuickItem*>(object)) : nullptr;
}

} // namespace

void SecretFieldAccessibility::protect(QQuickItem& field) {
    if (!isSecret(&field))
        return;
    // Installed after Qt Quick's, so that it is asked first; an interface made before then is dropped.
    QAccessible::installFactory(secretFields);
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&field);
        made && !dynamic_cast<SecretField*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
