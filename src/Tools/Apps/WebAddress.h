#pragma once

#include <QString>

namespace WebAddress {

/// The first address in a sentence, as it was written, without the punctuation after it; empty when there is none.
QString firstIn(const QString& text);

/// With "https://" in front, or "http://" for localhost, unless it names a scheme.
QString withScheme(const QString& address);

} // namespace WebAddress
