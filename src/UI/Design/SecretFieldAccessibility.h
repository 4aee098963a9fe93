#pragma once

class QQuickItem;

/// Assistive technology sees a secret field as a password field with no text: Qt Quick would give it the field's
/// whole text, whatever it shows.
namespace SecretFieldAccessibility {

/// For a field whose `isSecure` is true; call once it is complete.
void protect(QQuickItem& field);

} // namespace SecretFieldAccessibility
