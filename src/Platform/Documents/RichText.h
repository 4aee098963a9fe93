#pragma once

#include <QString>

/// The plain text of formatted documents. Input that is cut short or damaged gives the text up to that place.
namespace RichText {

/// The main part of a Word or OpenDocument file.
QString fromOfficeXml(const QByteArray& xml);

QString fromRtf(const QByteArray& rtf);

} // namespace RichText
